/*
 * Turns a picture file into a pixmap according to its written extension, and an icon file into a
 * QIcon. BMP and ICO bytes go through Qt's decoder by way of Decode, which throws the given
 * message when the bytes do not decode. JPEG goes through DecodeJpeg and is wrapped as 32-bit ARGB
 * rows.
 */
#include "ui/BannerPicture.h"

#include <QIcon>
#include <QImage>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "shell/JpegPicture.h"

namespace {

// Any failure of loadFromData, with the format named, becomes a runtime_error carrying the
// caller's message, so callers get either an image or an exception, never an empty image.
QImage Decode(const std::string& bytes, const char* format, const char* error) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), format))
    throw std::runtime_error(error);
  return image;
}

}  // namespace

std::optional<QPixmap> LoadStillPicture(const std::string& path, const std::string& written_extension) {
  const std::string extension = platform::LowerAscii(written_extension);
  // Metafile extensions give no picture rather than an error, and the file is not read. The check
  // is on the lowered extension, so "JPG" and "Jpeg" pass, while the error quotes the extension as
  // written.
  if (extension == "wmf" || extension == "emf") return std::nullopt;
  if (extension != "jpg" && extension != "jpeg" && extension != "bmp" && extension != "ico")
    throw std::runtime_error("Unknown picture file extension (." + written_extension + ")");
  const std::string bytes = platform::ReadWholeFile(path);
  if (extension == "bmp") return QPixmap::fromImage(Decode(bytes, "BMP", "Bitmap image is not valid"));
  if (extension == "ico") return QPixmap::fromImage(Decode(bytes, "ICO", "Icon image is not valid"));
  const platform::Bitmap jpeg = DecodeJpeg(bytes);
  // The wrapper borrows the bitmap's buffer at four bytes per pixel, so a row is width * 4 bytes
  // long; a 100-pixel width gives 400.
  const QImage wrapped(reinterpret_cast<const uchar*>(jpeg.pixels.data()), jpeg.width, jpeg.height,
                       jpeg.width * 4, QImage::Format_ARGB32);
  return QPixmap::fromImage(wrapped);  // copies the pixels, so the bitmap may go
}

QIcon LoadIconFile(const std::string& path) {
  const std::string bytes = platform::ReadWholeFile(path);
  return QIcon(QPixmap::fromImage(Decode(bytes, "ICO", "Icon image is not valid")));
}
