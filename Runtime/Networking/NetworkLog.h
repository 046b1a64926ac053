#pragma once

class Object;

// The networking code's three log levels, gated by the network manager's debug level at each call: errors
// from level 0, information from 1, full detail from 2; a negative level silences all three. The object,
// when given, names the instance the message concerns.
void NetworkLogError(const Object* object, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetworkLogInfo(const Object* object, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetworkLogFull(const Object* object, const char* format, ...) __attribute__((format(printf, 2, 3)));
