#pragma once

#include <string>

#include "tools/devserver/EnvelopeCodec.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/StoreAccess.h"

namespace devserver {

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string path;
  std::string cookie;        // the Cookie header, possibly empty
  std::string body;          // the raw form body
  bool bodyTooLong = false;  // longer than EnvelopeCodec::kMaxBodyBytes: `body` is empty
};

struct HttpReply {
  std::string body;       // the encrypted envelope
  std::string setCookie;  // empty: no Set-Cookie header
};

// Turns one HTTP request into its encrypted reply: finds the operation, answers 26 during maintenance,
// decrypts the body, checks that the sign-in cookie owns the path's user, loads the user, runs the
// operation and saves the user, and logs one line. Every failure is a result code inside a valid
// envelope; nothing throws out of Handle.
// Requests run on several threads at once (StoreAccess): those of one user one after another; a POST
// runs in one write transaction (rolled back when the operation refuses); a GET reads in parallel with
// the others and writes only when the user's state changed (a new day, say).
class Dispatcher {
 public:
  Dispatcher(ServerContext& server, StoreAccess& access, const Router& router, const EnvelopeCodec& codec);

  HttpReply Handle(const HttpRequest& request);

 private:
  Reply Run(const Router::Route& route, const Router::Match& match, const HttpRequest& request,
            std::string& setCookie);
  Reply RunSignedIn(const Router::Route& route, RequestContext& context, const HttpRequest& request);
  Reply RunPublic(const Router::Route& route, RequestContext& context);
  static Reply Call(const Router::Route& route, RequestContext& context);

  ServerContext& _server;
  StoreAccess& _access;
  const Router& _router;
  const EnvelopeCodec& _codec;
};

}  // namespace devserver
