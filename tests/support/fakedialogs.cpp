/*
 * Implements the file-chooser, printer and drive-list doubles. Each one makes itself the current
 * instance when built and puts back the one it replaced when destroyed, so doubles that nest
 * unwind when destroyed in reverse order. The printer draws each page into an image. beginDocument
 * opens the first page, newPage finishes one page and opens the next, and endDocument finishes the
 * last; each finished page is appended to pages.
 */
#include "fakedialogs.h"

FakeFileChooser::FakeFileChooser()
    : m_previous(&FileChooser::current())
{
    FileChooser::setCurrent(this);
}

FakeFileChooser::~FakeFileChooser()
{
    FileChooser::setCurrent(m_previous);
}

std::optional<QString> FakeFileChooser::next()
{
    // Each scripted answer is used once; an empty script answers as cancelled (nullopt).
    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
}

std::optional<QString> FakeFileChooser::saveFile(QWidget*, const Request& request)
{
    saveRequests.append(request);
    return next();
}

std::optional<QString> FakeFileChooser::openFile(QWidget*, const Request& request)
{
    openRequests.append(request);
    return next();
}

// Printer::setCurrent returns the instance it replaces, so the previous printer is taken from its
// result instead of from current().
FakePrinter::FakePrinter()
    : m_previous(Printer::setCurrent(this))
{}

FakePrinter::~FakePrinter()
{
    // If a document was never ended, its painter is still active and is ended here before the page
    // image goes away.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    Printer::setCurrent(m_previous);
}

// Resets the settings of one job, including the page chosen in setup, so a job never inherits an
// earlier job's choices; pages and the other counters stay as they are.
void FakePrinter::startJob()
{
    ++jobs;
    documentTitle.clear();
    orientation = Orientation::Portrait;
    pdfFile.clear();
    m_jobPage.reset();
}

QSize FakePrinter::pageSize() const
{
    // Example: the default 827x1169 page in landscape gives 1169x827.
    const QSize page = m_jobPage.value_or(portraitPage);
    return orientation == Orientation::Landscape ? page.transposed() : page;
}

bool FakePrinter::setup(QWidget*)
{
    ++setupShown;
    // A cancelled setup keeps the current page even when setupPage is set.
    if (setupAnswer && setupPage)
        m_jobPage = *setupPage;
    return setupAnswer;
}

QPainter* FakePrinter::beginDocument()
{
    // With canPrint false no document opens and documents is not counted.
    if (!canPrint)
        return nullptr;
    ++documents;
    documentOpen = true;
    pages.clear();
    startPage();
    return m_painter.get();
}

void FakePrinter::startPage()
{
    m_page = std::make_unique<QImage>(pageSize(), QImage::Format_RGB32);
    // Point sizes on the page mean what they mean on a printer of this resolution.
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    m_page->setDotsPerMeterX(dotsPerMeter);
    m_page->setDotsPerMeterY(dotsPerMeter);
    m_page->fill(Qt::white);
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    // The same painter is reused for every page; begin binds it to the new image and resets its
    // settings, which newPage then restores.
    m_painter->begin(m_page.get());
}

void FakePrinter::finishPage()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    // A page is appended only once, because m_page is cleared after it; so endDocument after
    // newPage does not add a page twice.
    if (m_page)
        pages.append(*m_page);
    m_page.reset();
}

void FakePrinter::newPage()
{
    // The painter keeps its font, pen and brush across pages, as a printer's does.
    const QFont font = m_painter->font();
    const QPen pen = m_painter->pen();
    const QBrush brush = m_painter->brush();
    const QBrush background = m_painter->background();
    const Qt::BGMode mode = m_painter->backgroundMode();
    finishPage();
    startPage();
    m_painter->setFont(font);
    m_painter->setPen(pen);
    m_painter->setBrush(brush);
    m_painter->setBackground(background);
    m_painter->setBackgroundMode(mode);
}

bool FakePrinter::endDocument()
{
    finishPage();
    documentOpen = false;
    // The document fails when endFailure is set, but its pages are collected either way.
    return !endFailure;
}

FixedDrives::FixedDrives(QStringList points)
    : m_points(std::move(points))
    , m_previous(&DriveList::current())
{
    DriveList::setCurrent(this);
}

FixedDrives::~FixedDrives()
{
    DriveList::setCurrent(m_previous);
}
