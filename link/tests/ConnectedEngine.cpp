/*
 * Brings a client engine up against a loopback peer: connect, accept, start the worker, then wait
 * until the worker recorded the connect and first FD_WRITE, leaving it idle in its wait.
 */
#include "ConnectedEngine.h"

namespace linktest {

testing::AssertionResult ConnectedEngine::Open()
{
    wbtest::HangStep("the engine's connect");
    if (int e = engine.Connect(kLoopback, static_cast<uint16_t>(listener.Port()), INFINITE, 0))
        return testing::AssertionFailure() << "the engine's connect failed at once: " << e;
    wbtest::HangStep("the peer's accept");
    peer = listener.Accept();
    // An invalid socket means no connection arrived within the peer's timeout.
    if (!peer.valid())
        return testing::AssertionFailure() << "the peer accepted no connection within " << kPeerTimeoutMs << " ms";
    worker = std::make_unique<EngineWorker>(engine);
    testing::AssertionResult reported =
        WaitFor("the worker's passes of the connect and its first FD_WRITE",
                [this] { return worker->Reported(FD_CONNECT | FD_WRITE); });
    if (!reported)
        return reported;
    socket = engine.FirstSocket();
    return testing::AssertionSuccess();
}

}  // namespace linktest
