/*
 * Builds raw header lines from the entity fields and resets those fields, and ties proxy
 * credentials to one proxy. SetEntityHeaders rebuilds RawHeaders from scratch, so the fields must
 * be set before it is called, and CustomHeaders always come after the built lines.
 */
#include "net/TNetHeaderInfo.h"

#include "platform/Text.h"

namespace {

void SetDate(TNetHeaderList& headers, std::string_view name,
             const std::optional<TNetLocalTime>& moment) {
  if (moment) headers.SetValueIfNotEmpty(name, InternetDateText(*moment));
}

}  // namespace

void TNetEntityHeaderInfo::ClearEntityFields() {
  Connection.clear();
  ContentVersion.clear();
  ContentEncoding.clear();
  ContentLanguage.clear();
  // Clearing leaves text/html rather than no type, so SetEntityHeaders still writes a
  // Content-Type.
  ContentType = "text/html";
  // -1 marks an unknown length, which SetEntityHeaders leaves out; 0 is a real length and is
  // written.
  ContentLength = -1;
  ContentRangeStart = 0;
  ContentRangeEnd = 0;
  Date.reset();
  Expires.reset();
  LastModified.reset();
  RawHeaders.Clear();
}

void TNetEntityHeaderInfo::SetEntityHeaders() {
  RawHeaders.Clear();
  RawHeaders.SetValueIfNotEmpty("Connection", Connection);
  RawHeaders.SetValueIfNotEmpty("Content-Version", ContentVersion);
  RawHeaders.SetValueIfNotEmpty("Content-Encoding", ContentEncoding);
  RawHeaders.SetValueIfNotEmpty("Content-Language", ContentLanguage);
  RawHeaders.SetValueIfNotEmpty("Content-Type", ContentType);
  if (ContentLength >= 0) RawHeaders.SetValueIfNotEmpty("Content-Length", std::to_string(ContentLength));
  RawHeaders.SetValueIfNotEmpty("Cache-control", CacheControl);
  SetDate(RawHeaders, "Date", Date);
  SetDate(RawHeaders, "Expires", Expires);
  RawHeaders.SetValueIfNotEmpty("Pragma", Pragma);
  RawHeaders.AddLines(CustomHeaders);
}

void TNetProxyConnectionInfo::SetProxyServer(std::string server) {
  // Authentication state belongs to one proxy. Changing the server, compared without ASCII case,
  // or the port drops that state.
  if (!platform::SameTextIgnoringAsciiCase(server, proxy_server_)) Authentication.reset();
  proxy_server_ = std::move(server);
}

void TNetProxyConnectionInfo::SetProxyPort(int port) {
  if (port != proxy_port_) Authentication.reset();
  proxy_port_ = port;
}

void TNetProxyConnectionInfo::SetHeaders(TNetHeaderList& headers) {
  headers.SetValueIfNotEmpty("Proxy-Authorization",
                   AuthorizationValue(Authentication, BasicAuthentication, ProxyUsername,
                                      ProxyPassword));
}
