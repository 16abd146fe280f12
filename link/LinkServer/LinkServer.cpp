// LinkServer's exports, by ordinal only: StartLinkServer (1), StopLinkServer
// (2), SendLinkServerData (3).
#include "ServerLink.h"

#include <cstdio>

namespace {
// Alive from library load to unload.
CServerLink g_server;
}  // namespace

extern "C" int StartLinkServer(HWND host, const int ip[4], int port)
{
    char text[64] = "";
    if (ip)
        std::snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    return g_server.Start(host, text, port);
}

extern "C" int StopLinkServer()
{
    return g_server.Stop();
}

extern "C" int SendLinkServerData(uint32_t clientSocket, const char* data, int length)
{
    return g_server.Send(clientSocket, data, length);
}
