/*
 * Builds ready-to-send requests, each factory setting only the fields its kind needs and leaving
 * the others, such as the timeout, at their defaults.
 */
#include "platform/http/HttpRequest.h"

namespace platform::http {

HttpRequest HttpRequest::Get(std::string url) {
  // The method is not set here, so this relies on HttpRequest's default.
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostForm(std::string url, std::string name, std::string value) {
  HttpRequest request = PostEmptyForm(std::move(url));
  request.formField = FormField{std::move(name), std::move(value)};
  return request;
}

HttpRequest HttpRequest::PostEmptyForm(std::string url) {
  HttpRequest request;
  request.method = Method::PostForm;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
  HttpRequest request;
  // A raw body is sent as it stands, whereas for PostForm the client ignores the body and builds
  // one from formField.
  request.method = Method::PostRaw;
  request.url = std::move(url);
  request.body = std::move(json);
  request.contentType = "application/json";
  return request;
}

}  // namespace platform::http
