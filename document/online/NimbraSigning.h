#pragma once

class QByteArray;
class QString;

// The byte operations behind the online classroom's records: digests, the signature that
// names question pictures and signs requests, and the text form in which hashes travel.
// Plain functions without shared state; safe on any thread.

// SHA-256 of the bytes, 32 bytes.
QByteArray sha256Digest(const QByteArray& bytes);
// HMAC over SHA-256 (RFC 2104), 32 bytes.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& message);
// The service's signature of the bytes: the HMAC under the signing key of the bytes followed
// by the signing suffix. Key and suffix are configuration agreed with the service (settings
// "NimbraService/SigningKey" and "NimbraService/SigningSuffix", base64), never built in.
QByteArray nimbraSignature(const QByteArray& bytes);
// Base64 in the URL-safe alphabet without trailing "=" signs (43 characters for 32 bytes).
QString toBase64UrlText(const QByteArray& bytes);
// The sign-in form of an email address or a password: its UTF-8 bytes scrambled under the
// credential matrix agreed with the service (setting "NimbraService/CredentialMatrix",
// base64 of 25 bytes), as lower-case hexadecimal digits; random filler makes every call
// differ. Empty when the matrix is not configured: nothing must go out unscrambled.
QString transformCredential(const QString& text);
