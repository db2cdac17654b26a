#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/net/ResponseDelegate.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

// The transport of one server request, on its own scene object that survives scene loads: it sends the
// message (compact JSON, encrypted, one form field, the sign-in cookie as headers), waits at most
// 10 seconds, reads the reply's envelope, hands the response to the delegate once and destroys itself.
// It never retries.
class WebProtocolManager : public engine::Component {
 public:
  using ResponseDelegate = ::ResponseDelegate;

  static constexpr int _timeout = 10;  // seconds

  // A new transport on a new scene object named "WebProtocolManager".
  static WebProtocolManager* Instance();

  // Starts sending `request` to `hostname` + its path; true once started. A transport sends one
  // request: a second call, or no request, is refused with false.
  bool SendRequest(std::string_view hostname, std::unique_ptr<WebProtocol::Request> request,
                   ResponseDelegate responseDelegate);
  // The sending routine: waits for the HTTP exchange, then delivers and closes.
  engine::Routine AsyncProtocol(std::string connectUrl, std::string requestJson);
  // The HTTP exchange for the stored request: the method, form field, time-out and cookie headers.
  platform::http::HttpRequest MakeHttpRequest(const std::string& url, const std::string& body) const;
  // Turns the finished exchange into the operation's response (code -1 for a transport or format failure).
  std::unique_ptr<WebProtocol::Response> PreProcessResponse(const platform::http::HttpResponse& www) const;
  // Destroys the transport's scene object.
  void Close();

  void SetRequest(std::unique_ptr<WebProtocol::Request> request) { _request = std::move(request); }
  WebProtocol::Request* GetRequest() const { return _request.get(); }
  void SetResponseDelegate(ResponseDelegate responseDelegate) {
    _responseDelegate = std::move(responseDelegate);
  }
  const ResponseDelegate& GetResponseDelegate() const { return _responseDelegate; }
  void SetIsEncrypt(bool isEncrypt) { _isEncrypt = isEncrypt; }
  bool GetIsEncrypt() const { return _isEncrypt; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The form field's name: "request", encrypted when encryption is on.
  std::string FieldName() const;
  std::unique_ptr<WebProtocol::Response> InvalidResponseData() const;
  // Code 0 and 8 parse the data; 26 reads the maintenance window; false when that fails.
  bool ReadData(WebProtocol::Response& response, const platform::json::Json& data) const;

  ResponseDelegate _responseDelegate;
  std::unique_ptr<WebProtocol::Request> _request;
  bool _isEncrypt = false;
  platform::http::HttpClient::RequestId _inFlight;
};
