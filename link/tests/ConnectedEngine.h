#pragma once
// An engine connected as a client to a loopback peer, with its worker
// running: where most client tests of the engine start.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h

#include "EngineWorker.h"
#include "LoopbackSockets.h"
#include "SocketEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace linktest {

struct ConnectedEngine {
    // Connects to the listener, accepts the peer, starts the worker and
    // waits until the worker has recorded the connect and the socket's first
    // FD_WRITE: the worker is then back in its wait with nothing pending.
    // Waiting for the mode instead raced the connect's pass record (the mode
    // changes inside the pass, before the worker records it).
    testing::AssertionResult Open();

    // In this order, so that the worker (which closes the engine and ends)
    // goes first and the listener last.
    Listener listener;
    CSocketEngine engine;
    Socket peer;
    std::unique_ptr<EngineWorker> worker;
    SOCKET socket = 0;  // the engine's socket once open
};

}  // namespace linktest
