#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace platform::http {
namespace {

void InitialiseProcessOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A peer closing its socket must not kill the process; NOSIGNAL covers only curl's own signals.
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

bool IsHttpUrl(std::string_view url) {
  const auto startsWith = [&](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char s, char u) { return s == std::tolower(static_cast<unsigned char>(u)); });
  };
  return startsWith("http://") || startsWith("https://");
}

// Header injection guard: a value (a cookie from a server, say) must never add lines to a request.
std::string WithoutLineBreaks(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
  }
  return clean;
}

std::string Escape(CURL* easy, const std::string& text) {
  char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) return {};
  std::string result(escaped);
  curl_free(escaped);
  return result;
}

// One request on its way. The error buffer, header list and body live here until the transfer ends.
struct Transfer {
  HttpClient::RequestId id;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string body;
  size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  HttpClient::Callback callback;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// A finished request waiting for Pump to run its callback; a cancelled one has no callback.
struct Completion {
  HttpClient::RequestId id;
  HttpClient::Callback callback;
  HttpResponse response;
};

}  // namespace

class HttpClient::Impl {
 public:
  explicit Impl(Options options) : _options(std::move(options)) {
    InitialiseProcessOnce();
    _multi = curl_multi_init();
    // Like a browser: a burst of requests must not take every worker of a small server at once.
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, _options.maxConnectionsPerHost);
  }

  ~Impl() {
    for (auto& [id, transfer] : _transfers) curl_multi_remove_handle(_multi, transfer->easy);
    _transfers.clear();
    curl_multi_cleanup(_multi);
  }

  RequestId Send(HttpRequest request, Callback callback);
  bool Cancel(RequestId id);
  void Pump();
  size_t PendingCount() const;

 private:
  static size_t Write(char* data, size_t size, size_t count, void* user);
  bool Configure(Transfer& transfer, const HttpRequest& request);
  void SetBody(Transfer& transfer, const HttpRequest& request);
  void SetHeaders(Transfer& transfer, const HttpRequest& request);
  HttpResponse Finish(Transfer& transfer, CURLcode result);
  void FailAtOnce(RequestId id, Callback callback, std::string error);
  void CollectFinished();
  void Deliver();

  Options _options;
  CURLM* _multi = nullptr;
  uint64_t _lastId = 0;
  bool _pumping = false;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> _transfers;
  std::deque<Completion> _completions;
};

size_t HttpClient::Impl::Write(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  if (transfer.body.size() + length > transfer.maxBodyBytes) {
    transfer.bodyTooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body.append(data, length);
  return length;
}

HttpClient::RequestId HttpClient::Impl::Send(HttpRequest request, Callback callback) {
  const RequestId id{++_lastId};
  if (!IsHttpUrl(request.url)) {
    FailAtOnce(id, std::move(callback), "unsupported URL (only http:// and https://)");
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->easy = curl_easy_init();
  transfer->maxBodyBytes = _options.maxBodyBytes;
  transfer->callback = std::move(callback);
  if (transfer->easy == nullptr || !Configure(*transfer, request) ||
      curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
    engine::Log::Warning("http", "could not start a request");
    FailAtOnce(id, std::move(transfer->callback), "could not start the request");
    return id;
  }
  _transfers.emplace(id.value, std::move(transfer));
  return id;
}

bool HttpClient::Impl::Configure(Transfer& transfer, const HttpRequest& request) {
  CURL* easy = transfer.easy;
  bool ok = true;
  const auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PRIVATE, &transfer);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  set(CURLOPT_WRITEFUNCTION, &Impl::Write);
  set(CURLOPT_WRITEDATA, &transfer);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, request.timeout.count())));
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: a body (encrypted, with the sign-in cookie) never goes to another
  // address than the one asked for.
  set(CURLOPT_FOLLOWLOCATION, 0L);
  // A request reaches the server at most once. libcurl silently sends a request again when a reused
  // connection dies after the server read it, so no request goes on a reused connection.
  set(CURLOPT_FRESH_CONNECT, 1L);
  set(CURLOPT_FORBID_REUSE, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!_options.caFile.empty()) set(CURLOPT_CAINFO, _options.caFile.c_str());
  if (!ok) return false;
  SetBody(transfer, request);
  SetHeaders(transfer, request);
  return true;
}

void HttpClient::Impl::SetBody(Transfer& transfer, const HttpRequest& request) {
  if (request.method == HttpRequest::Method::Get) {
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
    return;
  }
  std::string body = request.body;
  if (request.method == HttpRequest::Method::PostForm) {
    body = request.formField ? Escape(transfer.easy, request.formField->name) + "=" +
                                   Escape(transfer.easy, request.formField->value)
                             : std::string();
  }
  // The size first, so COPYPOSTFIELDS copies exactly that many bytes (NULs included).
  curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(transfer.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
}

void HttpClient::Impl::SetHeaders(Transfer& transfer, const HttpRequest& request) {
  const auto add = [&](const std::string& line) {
    transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  };
  bool cleaned = false;
  for (const auto& [name, value] : request.headers) {
    const std::string cleanName = WithoutLineBreaks(name);
    const std::string cleanValue = WithoutLineBreaks(value);
    cleaned = cleaned || cleanName.size() != name.size() || cleanValue.size() != value.size();
    if (cleanName.empty() || cleanName.find_first_of(": ") != std::string::npos) {
      cleaned = true;  // not a header name: dropped
      continue;
    }
    // "Name;" is curl's way of sending a header with an empty value ("Name:" would remove it).
    add(cleanValue.empty() ? cleanName + ";" : cleanName + ": " + cleanValue);
  }
  // Values are not logged: they may be cookies.
  if (cleaned)
    engine::Log::Warning("http", "line breaks or bad names removed from request headers of " + request.url);
  if (!request.contentType.empty()) add("Content-Type: " + WithoutLineBreaks(request.contentType));
  add("Expect:");  // no 100-continue round trip for large bodies
  curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headers);
}

HttpResponse HttpClient::Impl::Finish(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  curl_header* header = nullptr;
  while ((header = curl_easy_nextheader(transfer.easy, CURLH_HEADER, -1, header)) != nullptr) {
    response.headers.emplace_back(WithoutLineBreaks(header->name), WithoutLineBreaks(header->value));
  }
  response.body = std::move(transfer.body);
  response.networkError = result != CURLE_OK;
  response.httpError = response.status >= 300;
  if (transfer.bodyTooLarge) {
    response.error = "response body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
  } else if (response.networkError) {
    response.error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
  } else if (response.status >= 400) {
    response.error = "HTTP error " + std::to_string(response.status);
  } else if (response.httpError) {
    response.error = "HTTP redirect " + std::to_string(response.status) + " not followed";
  }
  return response;
}

void HttpClient::Impl::FailAtOnce(RequestId id, Callback callback, std::string error) {
  HttpResponse response;
  response.networkError = true;
  response.error = std::move(error);
  _completions.push_back({id, std::move(callback), std::move(response)});
}

bool HttpClient::Impl::Cancel(RequestId id) {
  if (const auto found = _transfers.find(id.value); found != _transfers.end()) {
    curl_multi_remove_handle(_multi, found->second->easy);
    _transfers.erase(found);
    return true;
  }
  for (Completion& completion : _completions) {
    if (completion.id == id && completion.callback) {
      completion.callback = nullptr;
      return true;
    }
  }
  return false;
}

void HttpClient::Impl::CollectFinished() {
  int running = 0;
  curl_multi_perform(_multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;  // the message is gone once the handle is removed
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    HttpResponse response = Finish(*transfer, result);
    curl_multi_remove_handle(_multi, easy);
    _completions.push_back({transfer->id, std::move(transfer->callback), std::move(response)});
    _transfers.erase(transfer->id.value);
  }
}

void HttpClient::Impl::Deliver() {
  // Only what is ready now: a request a callback sends is delivered in a later Pump.
  for (size_t count = _completions.size(); count > 0; --count) {
    Completion completion = std::move(_completions.front());
    _completions.pop_front();
    if (completion.callback) completion.callback(std::move(completion.response));
  }
}

void HttpClient::Impl::Pump() {
  if (_pumping) return;  // a callback pumping again would deliver out of turn
  _pumping = true;
  CollectFinished();
  Deliver();
  _pumping = false;
}

size_t HttpClient::Impl::PendingCount() const {
  const auto waiting = std::count_if(_completions.begin(), _completions.end(),
                                     [](const Completion& completion) { return bool(completion.callback); });
  return _transfers.size() + static_cast<size_t>(waiting);
}

HttpClient::HttpClient() : HttpClient(Options{}) {}
HttpClient::HttpClient(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {}
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
  return _impl->Send(std::move(request), std::move(callback));
}
bool HttpClient::Cancel(RequestId id) {
  return _impl->Cancel(id);
}
void HttpClient::Pump() {
  _impl->Pump();
}
size_t HttpClient::PendingCount() const {
  return _impl->PendingCount();
}

}  // namespace platform::http
