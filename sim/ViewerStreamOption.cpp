/*
 * Turns the comma-separated words of --viewer-stream into KelmothStreamOptions. Each known word
 * sets one field, and size= and file= also parse their value. The first word that cannot be used
 * stops the parse with a message in error. Words only set fields, so a repeated size= keeps its
 * last value, and fields that no word names keep what the caller put there.
 */
#include "sim/ViewerStreamOption.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sim
{

const char* const kViewerStreamHelp
    = "  --viewer-stream S  a streaming server's (family 2) viewer-client stream, words joined by\n"
      "                   commas: closed-gop (B-VOPs refer to nothing before their key frame),\n"
      "                   gov (a group-of-VOP header at each key frame), packed (B-VOPs travel\n"
      "                   with the reference after them), qpel (quarter-pel motion), no-b (I and\n"
      "                   P only), size=WxH (any size up to 1920x1088, odd ones too),\n"
      "                   join (a client joins the running stream where it is, not at its start),\n"
      "                   file=F (an MPEG-4 elementary stream of a real encoder, sent once).\n"
      "                   The default: open groups of pictures with B-VOPs, no group-of-VOP\n"
      "                   header, 176x144, as cameras send it\n";

bool ParseViewerStreamOption(const std::string& text, KelmothStreamOptions* stream, std::string* error)
{
    std::istringstream words(text);
    std::string word;
    // An empty word, as between two commas, matches nothing and ends the parse as unknown.
    while (std::getline(words, word, ',')) {
        int width = 0, height = 0;
        char x = 0;
        if (word == "closed-gop") {
            stream->shape.closedGop = true;
        } else if (word == "gov") {
            stream->shape.groupOfVop = true;
        } else if (word == "packed") {
            stream->shape.packed = true;
        } else if (word == "qpel") {
            stream->shape.quarterPel = true;
        } else if (word == "no-b") {
            stream->bframes = 0;
        } else if (word == "join") {
            stream->joinRunning = true;
        } else if (word.rfind("size=", 0) == 0) {
            std::istringstream size(word.substr(5));
            // Example: "size=360x243" reads 360, the separator 'x' and 243; "360*243" fails on the
            // separator. Odd sizes such as 243 pass.
            if (!(size >> width >> x >> height) || x != 'x' || width < 2 || height < 2 || width > 1920
                || height > 1088) {
                *error = "size=WxH needs a width and height from 2 to 1920 x 1088: " + word;
                return false;
            }
            stream->width = width;
            stream->height = height;
        } else if (word.rfind("file=", 0) == 0) {
            // A file that cannot be opened gives an empty byte vector rather than an error here;
            // only the check on the split's result below fails the option.
            std::ifstream file(word.substr(5), std::ios::binary);
            const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(file), {} };
            stream->recorded = SplitElementaryStream(bytes);
            if (stream->recorded.empty()) {
                *error = "no MPEG-4 VOP in " + word.substr(5);
                return false;
            }
        } else {
            *error = "unknown word " + word;
            return false;
        }
    }
    return true;
}

} // namespace sim
