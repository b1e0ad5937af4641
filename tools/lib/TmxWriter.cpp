/*
 * Writes the whole TMX document as one string, with the cells as its only layer. LayerData turns
 * each cell into a tile id through IdAt, then either lists the ids as text or packs them as bytes,
 * which Deflate may compress before Base64 makes them fit for XML. A zlib failure leaves WriteTmx
 * as an exception.
 */
#include "tools/lib/TmxWriter.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {
// Tiled numbers the sheet's tiles from the tileset's firstgid.
constexpr std::uint32_t kFirstGid = 1;

// `i` counts cells row by row, the order a TMX layer uses, and MapIndex turns that into the map's
// own element order. The added 1 matters because id 0 means an empty cell in Tiled; grass, tile 0,
// is written as 1.
std::uint32_t IdAt(const TTileMap& map, int i) {
  return static_cast<std::uint32_t>(
             map[static_cast<std::size_t>(MapIndex(i % kMapColumns, i / kMapColumns))]) +
         kFirstGid;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make 24 bits, read out as four 6-bit digits. Missing bytes at the end count as
    // zero and their digits become '=': a lone byte 1 gives "AQ==".
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16 |
                                (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes, bool gzip) {
  // Window bits of 15 select a zlib wrapper, and adding 16 selects a gzip one.
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 9,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib cannot start");
  }
  // deflateBound gives the largest size the packed data can have, so a single deflate call with
  // Z_FINISH can complete the stream. It needs the initialised stream, hence the order.
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  // Freed before the result is tested, so the throw below does not leak zlib's state.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("zlib cannot pack the layer");
  return packed;
}

std::string LayerData(const TTileMap& map, TmxLayerForm form) {
  if (form == TmxLayerForm::Csv) {
    std::string text = "<data encoding=\"csv\">\n";
    for (int i = 0; i < kMapCells; ++i) {
      text += std::to_string(IdAt(map, i));
      // Commas separate the ids across line ends too; only the very last id goes without one.
      if (i + 1 < kMapCells) text += ',';
      if (i % kMapColumns == kMapColumns - 1) text += '\n';
    }
    return text + "</data>";
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::size_t{kMapCells} * 4);
  for (int i = 0; i < kMapCells; ++i) {
    const std::uint32_t id = IdAt(map, i);
    // Each id takes four bytes, lowest first, whatever the host's byte order: 25 becomes 25, 0, 0,
    // 0.
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(id >> shift));
  }
  std::string attributes = "encoding=\"base64\"";
  if (form != TmxLayerForm::Base64) {
    const bool gzip = form == TmxLayerForm::Gzip;
    bytes = Deflate(bytes, gzip);
    attributes += gzip ? " compression=\"gzip\"" : " compression=\"zlib\"";
  }
  return "<data " + attributes + ">\n   " + Base64(bytes) + "\n  </data>";
}
}  // namespace

std::string WriteTmx(const TTileMap& map, TmxLayerForm form, int sheet_columns, int sheet_tiles) {
  // Rounded up so that a partly filled last row counts in the image height; sheet_columns must not
  // be zero.
  const int rows = (sheet_tiles + sheet_columns - 1) / sheet_columns;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"256\" height=\"256\" tilewidth=\"32\" "
         "tileheight=\"32\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
         " <tileset firstgid=\"1\" name=\"map\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" +
         std::to_string(sheet_tiles) + "\" columns=\"" + std::to_string(sheet_columns) +
         "\">\n"
         "  <image source=\"map.bmp\" width=\"" +
         std::to_string(sheet_columns * 32) + "\" height=\"" + std::to_string(rows * 32) +
         "\"/>\n"
         " </tileset>\n"
         " <layer id=\"1\" name=\"course\" width=\"256\" height=\"256\">\n  " +
         LayerData(map, form) +
         "\n </layer>\n"
         "</map>\n";
}
