#pragma once
// Runs a socket engine's passes on a thread of its own, as a link's receive
// thread does, and keeps what each pass reported for the test to look at.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include "SocketEngine.h"

#include "BoundedThread.h"
#include "BoundedWaits.h"

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

struct PassRecord {
    int result;
    EngineEvents events;  // buffer not kept
    std::string bytes;
};

class EngineWorker {
public:
    // The thread starts once every member it uses exists. Started from the
    // member list, its first pass (at once when the connect had completed)
    // locked a mutex and appended to a vector not yet constructed: under
    // load the program crashed in the lock, or the worker blocked on a
    // garbage lock, so that a send's rest was never drained, until the
    // test's end closed the handle it waited on and the lock threw
    // "Invalid argument" (std::terminate).
    explicit EngineWorker(CSocketEngine& engine) : m_engine(engine)
    {
        m_thread = std::make_unique<wbtest::BoundedThread>("the engine's worker", [this] { Run(); });
    }
    ~EngineWorker()
    {
        wbtest::HangStep("CloseAll at the end of the worker");
        m_engine.CloseAll();
        wbtest::HangStep("the end of the worker's loop after CloseAll");
        if (!m_thread->Join()) {
            // Its passes use this object: a worker left running would go on
            // in freed memory. The engine is stuck; the program ends here.
            wbtest::EndTestProgram("the engine's pass did not end after CloseAll");
        }
    }

    std::vector<PassRecord> Passes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_passes;
    }
    // Bytes received so far from one socket, in order.
    std::string Received(SOCKET s)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received[s];
    }
    // Sockets of accepted clients, in accept order.
    std::vector<SOCKET> Accepted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_accepted;
    }
    bool Ended()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ended;
    }
    // Whether the passes so far, with result 0, reported every bit of
    // `events` (in one pass or in several).
    bool Reported(uint32_t events)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        uint32_t seen = 0;
        for (const PassRecord& p : m_passes)
            seen |= p.result == 0 ? p.events.events : 0;
        return (seen & events) == events;
    }

private:
    void Run()
    {
        for (;;) {
            EngineEvents ev;
            int r = m_engine.ProcessEvents(ev);
            PassRecord record{r, ev, {}};
            if (ev.buffer) {
                record.bytes.assign(reinterpret_cast<const char*>(ev.buffer->Data()),
                                    ev.buffer->Length());
                ev.buffer->Clear();
            }
            record.events.buffer = nullptr;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_passes.push_back(record);
            if (!record.bytes.empty())
                m_received[ev.socket] += record.bytes;
            if ((ev.events & FD_ACCEPT) && r == 0 && ev.socket)
                m_accepted.push_back(ev.socket);
            if (r == kEngineNotConnected) {
                m_ended = true;
                return;
            }
        }
    }

    CSocketEngine& m_engine;
    std::unique_ptr<wbtest::BoundedThread> m_thread;
    std::mutex m_mutex;
    std::vector<PassRecord> m_passes;
    std::map<SOCKET, std::string> m_received;
    std::vector<SOCKET> m_accepted;
    bool m_ended = false;
};

}  // namespace linktest
