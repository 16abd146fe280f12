#pragma once

// Counts the splash window's 100 ms timer ticks and says when the
// application is due: after the 11th tick with [sys] splash=1 (the splash
// picture stays hidden), after the 51st otherwise.
class CSplashTicker {
public:
    enum { kQuickLimit = 10, kShowLimit = 50 };

    explicit CSplashTicker(int splash = 0) { Reset(splash); }

    void Reset(int splash)
    {
        m_limit = splash == 1 ? kQuickLimit : kShowLimit;
        m_count = 0;
    }
    // One tick; true on the tick that passes the limit (once).
    bool Tick() { return ++m_count == m_limit + 1; }
    int Limit() const { return m_limit; }
    int Count() const { return m_count; }

private:
    int m_limit = kShowLimit;
    int m_count = 0;
};
