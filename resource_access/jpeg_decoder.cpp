#include "resource_access/jpeg_decoder.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "resource_access/jpeg_library.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

// No picture of ours comes near this; a larger claim in a header of a few
// bytes would have the picture allocate gigabytes before its data is read.
constexpr JDIMENSION kMaxJpegSide = 8192;

// libjpeg reports errors through a callback that must not return; we jump
// back to the caller with the library's text instead of letting it exit().
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->pub.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (level -1) mean damaged data, such as a file cut short, which
// libjpeg would otherwise pad with grey: a damaged picture is an error.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0) OnError(cinfo);
}

// The libjpeg work, with only plain objects alive across setjmp. Returns
// false with the message filled in when the data cannot be read.
bool Decode(const JpegFunctions& jpeg, const QByteArray& data, QImage* image, JpegHeader* header,
            char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg.std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.message[0] = '\0';
  if (setjmp(err.jump) != 0) {
    jpeg.destroy_decompress(&cinfo);
    std::memcpy(message, err.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg.CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
  jpeg.mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg.read_header(&cinfo, TRUE);
  if (header != nullptr) {
    header->width = static_cast<int>(cinfo.image_width);
    header->height = static_cast<int>(cinfo.image_height);
    header->components = cinfo.num_components;
    header->precision = cinfo.data_precision;
    header->progressive = cinfo.progressive_mode != 0;
    header->jfif = cinfo.saw_JFIF_marker != 0;
    header->ycbcr = cinfo.jpeg_color_space == JCS_YCbCr;
    for (int c = 0; c < cinfo.num_components; ++c) {
      header->sampling.emplace_back(cinfo.comp_info[c].h_samp_factor,
                                    cinfo.comp_info[c].v_samp_factor);
    }
  }
  if (image != nullptr) {
    if (cinfo.image_width > kMaxJpegSide || cinfo.image_height > kMaxJpegSide) {
      std::snprintf(message, JMSG_LENGTH_MAX, "Picture too large: %ux%u", cinfo.image_width,
                    cinfo.image_height);
      jpeg.destroy_decompress(&cinfo);
      return false;
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg.start_decompress(&cinfo);
    *image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                    QImage::Format_RGB32);
    if (image->isNull()) {
      jpeg.destroy_decompress(&cinfo);
      std::snprintf(message, JMSG_LENGTH_MAX, "Not enough memory for a %ux%u picture",
                    cinfo.output_width, cinfo.output_height);
      return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = image->scanLine(static_cast<int>(cinfo.output_scanline));
      jpeg.read_scanlines(&cinfo, &row, 1);
    }
    jpeg.finish_decompress(&cinfo);
  }
  jpeg.destroy_decompress(&cinfo);
  return true;
}

// Opens libjpeg for one picture: it is closed again as the picture is done.
bool Decode(const QByteArray& data, QImage* image, JpegHeader* header, char* message) {
  const JpegLibrary jpeg;
  if (!jpeg.IsOpen()) {
    std::snprintf(message, JMSG_LENGTH_MAX, "The JPEG library (libjpeg62-turbo) is not installed");
    return false;
  }
  return Decode(*jpeg, data, image, header, message);
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
  QImage image;
  char message[JMSG_LENGTH_MAX];
  if (!Decode(data, &image, nullptr, message)) throw PictureError(message);
  return image;
}

JpegHeader ReadJpegHeader(const QByteArray& data) {
  JpegHeader header;
  char message[JMSG_LENGTH_MAX];
  if (!Decode(data, nullptr, &header, message)) throw PictureError(message);
  return header;
}

}  // namespace stakko
