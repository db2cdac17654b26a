#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "tests/testkit/http/LocalHttpServer.h"

namespace testkit {

// One request as the scripted game server read it.
struct GameServerRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // the raw query string; empty when none
  std::string body;   // the raw form body
  // The form fields in body order, decoded as HTTP servers do ("+" is a space).
  std::vector<std::pair<std::string, std::string>> fields;
  // The decrypted value of the one field, when there is exactly one and it decrypts; else empty.
  std::string plain;
  httplib::Headers headers;  // names compare without regard to case

  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

// What the server answers.
struct ScriptedReply {
  int status = 200;
  std::string text;     // the reply text before encryption
  bool encrypt = true;  // false sends `text` as it stands
  std::vector<std::pair<std::string, std::string>> headers;

  // {"code":code,"message":message,"data":data}, compact.
  static ScriptedReply Envelope(int code, std::string message,
                                const platform::json::Json& data = platform::json::Json());
  ScriptedReply& WithHeader(std::string name, std::string value);
};

// A game server on 127.0.0.1 (ephemeral port) that speaks the encrypted protocol with a given key
// and IV: it records every request (with its form field decrypted) and answers the reply scripted for
// the request's path, or the default reply. Scripts may change while it runs.
class ScriptedGameServer {
 public:
  ScriptedGameServer(std::string key, std::string iv);
  ~ScriptedGameServer();

  // True once it accepts connections.
  bool Start();
  void Stop() { _http.Stop(); }
  // "http://127.0.0.1:<port>", without a trailing "/".
  std::string BaseUrl() const { return _http.BaseUrl(); }

  // Every later request for `path` (any method) gets `reply`.
  void Script(const std::string& path, ScriptedReply reply);
  // The reply for paths without a script; at first {"code":0,"message":"","data":null}.
  void SetDefaultReply(ScriptedReply reply);

  std::vector<GameServerRequest> Requests() const;
  size_t RequestCount() const;
  void ClearRequests();

  // The form field name a client with the same key and IV must send: the encrypted "request".
  std::string FieldName() const;
  std::string Encrypt(std::string_view plain) const;
  std::string Decrypt(std::string_view cipher) const;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  GameServerRequest Read(const httplib::Request& request) const;

  std::string _key;
  std::string _iv;
  LocalHttpServer _http;
  mutable std::mutex _mutex;
  std::map<std::string, ScriptedReply> _scripts;
  ScriptedReply _default;
  std::vector<GameServerRequest> _requests;
};

}  // namespace testkit
