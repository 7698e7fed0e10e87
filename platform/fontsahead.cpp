/*
 * Runs FcInit on its own thread from construction, and wait() or the destructor joins it once.
 */
#include "fontsahead.h"

#include <fontconfig/fontconfig.h>

FontConfigurationAhead::FontConfigurationAhead()
    : m_thread([] { FcInit(); })
{}

FontConfigurationAhead::~FontConfigurationAhead()
{
    wait();
}

void FontConfigurationAhead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
