#pragma once

#include <thread>

// The desktop's font configuration, loaded ahead on a thread of its own: reading it (some forty
// configuration files and the font caches) is most of what the first text a program lays out costs.
// Made first thing in main, it loads while the application connects to the display; the fonts Qt
// looks up later come from the configuration it loaded, the one Qt would have loaded itself.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

    // Waits until it is loaded: called before the first text is laid out, so that Qt never loads a
    // second configuration side by side with this one.
    void wait();

private:
    std::thread m_thread;
};
