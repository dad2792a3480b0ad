#pragma once

// The control bytes of the receivers' wire formats.
namespace ControlCharacters {

constexpr char SOH = 1;
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char ENQ = 5;
constexpr char ACK = 6;
constexpr char BEL = 7;
constexpr char LF = 10;
constexpr char CR = 13;
constexpr char NAK = 21;

}  // namespace ControlCharacters
