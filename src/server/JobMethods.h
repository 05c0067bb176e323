// The methods SolveJobLista (one line of a list job) and SolveAlerta (one alert): each checks
// its request, hands the work to its runner in the main thread (jobs and alerts one at a time)
// and answers the runner's errors. The alert method takes the server's mail limits
// (MaxNumarMail, DelaySendMail) at each call.
#pragma once

#include "platform/net/HttpServer.h"

#include <QByteArray>

namespace qox::server {

class TORMServer;

net::HttpResponse SolveJobLista(const QByteArray& body);
net::HttpResponse SolveAlerta(const QByteArray& body, int maxNumarMail, int delaySendMail);

void RegisterJobMethods(TORMServer& server);

}  // namespace qox::server
