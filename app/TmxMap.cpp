/*
 * Turns the bytes of a Tiled course file into tile numbers in the game's map. ReadTmxMap parses
 * the XML, checks the map's shape, finds the tileset and the tile layer, and hands the layer's
 * data to DecodeLayer. That fills a flat list of 65,536 ids from CSV or from base64, inflated
 * first where it is compressed. Only then are the ids tested cell by cell and written to the map.
 * The first fault found ends the reading.
 */
#include "app/TmxMap.h"

#include <zlib.h>

#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace {
constexpr std::uint32_t kFlipBits = 0xF0000000u;
// Four bytes for each cell: 65,536 x 4 = 262,144.
constexpr std::size_t kLayerBytes = std::size_t{kMapCells} * 4;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The attribute as a whole decimal number, or -1 when it is missing or anything else.
long long Number(const pugi::xml_node& node, const char* name) {
  const char* text = node.attribute(name).value();
  if (*text == '\0') return -1;
  long long value = 0;
  for (; *text != '\0'; ++text) {
    // The bound is tested before the multiplication, so value stays at or below 10,000,000,009 and
    // cannot overflow.
    if (*text < '0' || *text > '9' || value > 1'000'000'000) return -1;
    value = value * 10 + (*text - '0');
  }
  return value;
}

// Returns an empty text when the shape is right. Number's -1 equals none of the sizes asked for,
// so a missing or malformed attribute fails the same test as a wrong size.
std::string CheckMapShape(const pugi::xml_node& map) {
  if (!map) return "no <map> element";
  const char* orientation = map.attribute("orientation").value();
  if (std::strcmp(orientation, "orthogonal") != 0) return "the map is not orthogonal";
  if (map.attribute("infinite").as_int(0) != 0) return "the map is infinite";
  if (Number(map, "width") != kMapColumns || Number(map, "height") != kMapRows) {
    return "the map is not 256 x 256 cells";
  }
  if (Number(map, "tilewidth") != 32 || Number(map, "tileheight") != 32) {
    return "the tiles are not 32 x 32 pixels";
  }
  return std::string();
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Decodes base64, white space ignored; false on any other character or a cut group.
bool DecodeBase64(const char* text, std::vector<std::uint8_t>& out) {
  // A queue of bits: each character adds 6 at the low end, and a byte is taken off the top once 8
  // are waiting.
  std::uint32_t group = 0;
  int bits = 0;
  int padding = 0;
  for (; *text != '\0'; ++text) {
    if (IsBlank(*text)) continue;
    if (*text == '=') {
      ++padding;
      continue;
    }
    const int value = Base64Value(*text);
    if (value < 0 || padding > 0) return false;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The cast drops the bits already written out, which still sit above these 8 in group.
      out.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  // A last group of two characters leaves 4 bits and one of three leaves 2; a lone character
  // leaves 6 and counts as cut.
  return padding <= 2 && bits < 6;
}

// Inflates zlib or gzip data into exactly one layer's bytes; false when it is damaged or holds
// another amount.
bool Inflate(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out) {
  // The spare byte lets data longer than a layer show itself, by filling it or by not reaching the
  // stream's end.
  out.assign(kLayerBytes + 1, 0);
  z_stream stream{};
  // 15 + 32: the largest window, with a zlib or a gzip header, found out from the data.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const std::size_t produced = out.size() - stream.avail_out;
  // Comes before the result is judged, so zlib's state is freed for damaged data too.
  inflateEnd(&stream);
  out.resize(produced);
  return result == Z_STREAM_END && produced == kLayerBytes;
}

// Reads CSV ids into `ids`; false on anything but digits, commas and blanks, or too many.
bool DecodeCsv(const char* text, std::vector<std::uint32_t>& ids) {
  // A number is stored when the first character after it is met, the closing zero included, so the
  // last one needs no comma.
  bool in_number = false;
  std::uint64_t value = 0;
  for (;; ++text) {
    const char c = *text;
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      // Tested after each digit, so the 64-bit value cannot overflow however long the number is.
      if (value > 0xFFFFFFFFull) return false;
      in_number = true;
      continue;
    }
    if (in_number) {
      if (ids.size() == static_cast<std::size_t>(kMapCells)) return false;
      ids.push_back(static_cast<std::uint32_t>(value));
      value = 0;
      in_number = false;
    }
    if (c == '\0') return true;
    if (c != ',' && !IsBlank(c)) return false;
  }
}

// Returns an empty text on success. The decoders append, so ids must come in empty for the final
// count to be right.
std::string DecodeLayer(const pugi::xml_node& data, std::vector<std::uint32_t>& ids) {
  const std::string encoding = data.attribute("encoding").value();
  const std::string compression = data.attribute("compression").value();
  const char* text = data.child_value();
  if (encoding == "csv") {
    if (!compression.empty()) return "a CSV layer cannot be compressed";
    if (!DecodeCsv(text, ids)) return "the CSV layer holds something other than tile ids";
  } else if (encoding == "base64") {
    std::vector<std::uint8_t> bytes;
    if (!DecodeBase64(text, bytes)) return "the base64 layer is damaged";
    if (compression == "zlib" || compression == "gzip") {
      std::vector<std::uint8_t> packed;
      // Leaves bytes empty for the inflated data without copying the packed data.
      packed.swap(bytes);
      if (!Inflate(packed, bytes)) return "the compressed layer is damaged or not 256 x 256";
    } else if (!compression.empty()) {
      return "the layer's compression " + compression + " is not zlib or gzip";
    }
    if (bytes.size() != kLayerBytes) return "the layer does not hold 65536 cells";
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      // Built byte by byte, so the machine's own byte order does not matter: 05 01 00 00 gives 5 +
      // 256 = 261.
      ids.push_back(std::uint32_t{bytes[i]} | std::uint32_t{bytes[i + 1]} << 8 |
                    std::uint32_t{bytes[i + 2]} << 16 | std::uint32_t{bytes[i + 3]} << 24);
    }
  } else {
    return encoding.empty() ? "the layer is XML tiles, not CSV or base64"
                            : "the layer's encoding " + encoding + " is not CSV or base64";
  }
  // Catches a CSV layer that is too short; DecodeCsv itself refuses one that is too long.
  if (ids.size() != static_cast<std::size_t>(kMapCells)) {
    return "the layer does not hold 65536 cells";
  }
  return std::string();
}

// Both count from 0: cell 300 is column 44 row 1.
std::string CellText(std::size_t i) {
  return "column " + std::to_string(i % kMapColumns) + " row " + std::to_string(i / kMapColumns);
}
}  // namespace

std::string ReadTmxMap(const std::uint8_t* data, std::size_t size, TTileMap& map) {
  if (size > kMaxTmxFileBytes) return "the file is larger than 4 MiB";
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return std::string("not XML: ") + parsed.description();
  const pugi::xml_node root = document.child("map");
  if (const std::string wrong = CheckMapShape(root); !wrong.empty()) return wrong;

  // -1 means no tileset met yet; an accepted firstgid is at least 1, so the two cannot be
  // confused.
  long long first_gid = -1;
  for (const pugi::xml_node& tileset : root.children("tileset")) {
    if (first_gid >= 0) return "the map uses more than one tileset";
    first_gid = Number(tileset, "firstgid");
    if (first_gid < 1) return "the tileset has no firstgid";
  }
  if (first_gid < 0) return "the map has no tileset";

  pugi::xml_node layer;
  for (const pugi::xml_node& child : root.children()) {
    const std::string name = child.name();
    // The loop sees only direct children of the map, so a tile layer inside a group would
    // otherwise go unnoticed.
    if (name == "objectgroup" || name == "imagelayer" || name == "group") {
      return "the map holds a layer other than its one tile layer";
    }
    if (name != "layer") continue;
    if (layer) return "the map has more than one tile layer";
    layer = child;
  }
  if (!layer) return "the map has no tile layer";
  if (Number(layer, "width") != kMapColumns || Number(layer, "height") != kMapRows) {
    return "the tile layer is not 256 x 256 cells";
  }
  const pugi::xml_node cells = layer.child("data");
  if (!cells) return "the tile layer has no data";
  if (cells.child("chunk")) return "the tile layer is in chunks (an infinite map)";

  std::vector<std::uint32_t> ids;
  ids.reserve(kMapCells);
  if (const std::string wrong = DecodeLayer(cells, ids); !wrong.empty()) return wrong;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::uint32_t id = ids[i];
    if (id == 0) return "the cell at " + CellText(i) + " is empty";
    if ((id & kFlipBits) != 0) return "the tile at " + CellText(i) + " is flipped or turned";
    // Compared as long long, so a firstgid too large for 32 bits fails here and the subtraction
    // below cannot wrap. With firstgid 1, id 3 becomes tile 2.
    if (id < first_gid) return "the cell at " + CellText(i) + " is not of the tileset";
    map[static_cast<std::size_t>(
        MapIndex(static_cast<int>(i % kMapColumns), static_cast<int>(i / kMapColumns)))] =
        static_cast<std::int32_t>(id - static_cast<std::uint32_t>(first_gid));
  }
  return std::string();
}
