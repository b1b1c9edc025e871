#pragma once
// CRC-32 as zlib, PNG and Ethernet compute it (reflected polynomial 0xEDB88320,
// initial value and final xor 0xFFFFFFFF): Crc32("123456789", 9) == 0xCBF43926.
// Continue a running checksum by passing the previous result as `crc`.
#include <cstddef>
#include <cstdint>

uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);
