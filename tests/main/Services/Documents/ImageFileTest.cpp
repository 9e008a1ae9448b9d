/*
 * Exercises decodeImage on in-memory bytes: a HEIC fixture, whole and truncated, and a TIFF
 * encoded on the spot.
 */
#include "Services/Documents/ImageFile.h"

#include "Platform/Files.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>

TEST(ImageFileTest, DecodesHeic)
{
    const QByteArray bytes = readFile(testFile("main/Services/Documents/fixtures/red.heic"));
    const QImage picture = decodeImage(bytes);
    ASSERT_EQ(picture.size(), QSize(96, 64));
    // Samples near the far corner of the 96x64 picture; the tolerance of 16 accepts red from 239
    // up.
    EXPECT_NEAR(picture.pixelColor(90, 60).red(), 255, 16);
    EXPECT_NEAR(picture.pixelColor(90, 60).blue(), 0, 16);
    EXPECT_TRUE(decodeImage(bytes.first(100)).isNull());
}

TEST(ImageFileTest, TurnsAPhotographUpright)
{
    QImage sideways(40, 20, QImage::Format_RGB32);
    sideways.fill(Qt::red);
    QBuffer file;
    QImageWriter writer(&file, "tiff");
    // Stored as orientation metadata, leaving the pixels 40x20, so only a decoder that applies it
    // yields 20x40.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(sideways));
    EXPECT_EQ(decodeImage(file.data()).size(), QSize(20, 40));
}
