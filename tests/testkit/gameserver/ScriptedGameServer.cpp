/*
 * Answers HTTP requests with scripted replies and keeps a decoded record of each one.
 * LocalHttpServer passes GET and POST requests for any path to Answer, which lets Read parse and
 * decrypt the form, picks the reply by path, records the request and encrypts the reply text if
 * asked. Handlers run on server threads while the test scripts replies and reads records, so
 * _scripts, _default and _requests are used under _mutex. The key and IV stay fixed after
 * construction and need no lock.
 */
#include "tests/testkit/gameserver/ScriptedGameServer.h"

#include <optional>

#include "platform/crypto/AesCbc.h"
#include "platform/json/JsonText.h"

namespace testkit {
namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit, which PercentDecode uses to
// recognise a malformed escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding as HTTP servers do it: "+" is a space, "%XX" a byte; a malformed escape stays as
// it stands, so a client that leaves Base64's "+" unescaped gets a field that does not decrypt.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, the code of "+".
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at "&" and "=" before decoding, so an escaped "&" or "=" stays part of its name or value.
// "a=1&b" gives a with "1" and b with an empty value; an empty body gives no fields.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!body.empty()) {
    const size_t end = body.find('&');
    const std::string_view field = body.substr(0, end);
    const size_t equals = field.find('=');
    fields.emplace_back(
        PercentDecode(field.substr(0, equals)),
        equals == std::string_view::npos ? std::string() : PercentDecode(field.substr(equals + 1)));
    // The last field has no "&" after it. Without this break, npos + 1 would wrap to 0 and the
    // loop would never end.
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return fields;
}

}  // namespace

std::string GameServerRequest::Header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

// Status and encrypt keep their defaults, so an envelope goes out as an encrypted 200 whatever
// `code` says.
ScriptedReply ScriptedReply::Envelope(int code, std::string message, const platform::json::Json& data) {
  platform::json::Json envelope = platform::json::Json::object();
  envelope["code"] = code;
  envelope["message"] = std::move(message);
  envelope["data"] = data;
  ScriptedReply reply;
  reply.text = platform::json::JsonText::Dump(envelope);
  return reply;
}

// Returns the reply itself so that calls can be chained. A repeated name is appended, not
// replaced.
ScriptedReply& ScriptedReply::WithHeader(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

ScriptedGameServer::ScriptedGameServer(std::string key, std::string iv)
    : _key(std::move(key)), _iv(std::move(iv)), _default(ScriptedReply::Envelope(0, "")) {
  // The handler keeps a pointer to this object, so the object must stay in place while the server
  // runs.
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(request, response);
  };
  _http.Get(".*", answer);
  _http.Post(".*", answer);
}

ScriptedGameServer::~ScriptedGameServer() {
  // Members are destroyed in reverse order, so the scripts, records and mutex go before _http.
  // Stopping here joins the server thread while handlers can still use them.
  _http.Stop();
}

bool ScriptedGameServer::Start() {
  return _http.Start();
}

void ScriptedGameServer::Script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(_mutex);
  _scripts[path] = std::move(reply);
}

void ScriptedGameServer::SetDefaultReply(ScriptedReply reply) {
  std::lock_guard lock(_mutex);
  _default = std::move(reply);
}

std::vector<GameServerRequest> ScriptedGameServer::Requests() const {
  std::lock_guard lock(_mutex);
  // Returns a copy made under the lock, so requests that arrive later do not change what the
  // caller holds.
  return _requests;
}

size_t ScriptedGameServer::RequestCount() const {
  std::lock_guard lock(_mutex);
  return _requests.size();
}

void ScriptedGameServer::ClearRequests() {
  std::lock_guard lock(_mutex);
  _requests.clear();
}

std::string ScriptedGameServer::FieldName() const {
  // With a fixed key and IV, CBC gives the same text each time, so a test can compare this with
  // the name a client sent.
  return Encrypt("request");
}

std::string ScriptedGameServer::Encrypt(std::string_view plain) const {
  return platform::crypto::AesCbc::EncryptToBase64(plain, _key, _iv);
}

std::string ScriptedGameServer::Decrypt(std::string_view cipher) const {
  return platform::crypto::AesCbc::DecryptFromBase64(cipher, _key, _iv);
}

GameServerRequest ScriptedGameServer::Read(const httplib::Request& request) const {
  GameServerRequest read;
  read.method = request.method;
  read.path = request.path;
  read.body = request.body;
  read.headers = request.headers;
  const size_t query = request.target.find('?');
  if (query != std::string::npos) read.query = request.target.substr(query + 1);
  read.fields = ParseForm(request.body);
  // The field's name is not checked here, only that there is a single field; tests can compare the
  // name with FieldName().
  if (read.fields.size() == 1) read.plain = Decrypt(read.fields.front().second);
  return read;
}

void ScriptedGameServer::Answer(const httplib::Request& request, httplib::Response& response) {
  GameServerRequest read = Read(request);
  ScriptedReply reply;
  {
    std::lock_guard lock(_mutex);
    const auto script = _scripts.find(read.path);
    // The reply is copied, so Script may replace the entry while this answer is still being built.
    reply = script == _scripts.end() ? _default : script->second;
    // Recorded before the response goes out, so a client that has its answer finds its request in
    // Requests(). The move must come after the lookup, which still needs read.path.
    _requests.push_back(std::move(read));
  }
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  response.set_content(reply.encrypt ? Encrypt(reply.text) : reply.text, "text/plain");
}

}  // namespace testkit
