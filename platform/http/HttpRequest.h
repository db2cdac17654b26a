#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::http {

// One HTTP request for HttpClient::Send. Build it with one of the static makers, then add headers.
struct HttpRequest {
  enum class Method { Get, PostForm, PostRaw };

  struct FormField {
    std::string name;
    std::string value;
  };

  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  static HttpRequest Get(std::string url);
  // A URL-encoded form of one field; name and value are both percent-encoded ("+" stays "+").
  static HttpRequest PostForm(std::string url, std::string name, std::string value);
  // A form POST with no field: an empty body.
  static HttpRequest PostEmptyForm(std::string url);
  // The body as given, with the header "Content-Type: application/json".
  static HttpRequest PostJson(std::string url, std::string json);

  Method method = Method::Get;
  std::string url;                     // http:// or https:// only
  std::optional<FormField> formField;  // PostForm
  std::string body;                    // PostRaw
  std::string contentType;             // PostRaw
  // Sent in this order; CR, LF and NUL are removed from names and values.
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds timeout = kDefaultTimeout;  // the whole exchange, connect included
};

}  // namespace platform::http
