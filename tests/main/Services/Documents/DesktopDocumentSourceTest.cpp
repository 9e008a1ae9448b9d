#include "Services/Documents/DesktopDocumentSource.h"

#include "Services/Documents/PreviewRenderFormat.h"
#include "support/Testing.h"

using Source = DesktopDocumentSource;

TEST(DesktopDocumentSource, KeysMarkdownByItsTitleAndADigestOfItsText)
{
    EXPECT_EQ(Source::markdown("Notes", "").cacheKey(), "md:Notes:0:14695981039346656037");
    EXPECT_EQ(Source::markdown("%2", "a").cacheKey(), "md:%2:1:12638187200555641996");

    const Source subtitled = Source::markdown("Notes", "你好", "v2");
    EXPECT_EQ(subtitled.cacheKey(), Source::markdown("Notes", "你好").cacheKey());
    EXPECT_NE(subtitled, Source::markdown("Notes", "你好"));
}

TEST(DesktopDocumentSource, FindsTheFormatFromTheNameOrElseTheType)
{
    const std::pair<Source, PreviewRenderFormat> cases[] = {
        {Source::localFile("/home/a.b/scan.TIFF"), PreviewRenderFormat::image},
        {Source::localFile("/home/a.pdf/README"), PreviewRenderFormat::text},
        {Source::remoteUploaded({.name = "CV.DOCX", .type = "pdf"}), PreviewRenderFormat::office},
        {Source::remoteUploaded({.name = "CV", .type = ".PDF"}), PreviewRenderFormat::pdf},
        {Source::markdown("data.csv", ""), PreviewRenderFormat::markdown},
    };
    for (const auto &[source, format] : cases)
        EXPECT_EQ(detectPreviewFormat(source.fileExtension()), format) << source.displayName().toStdString();
}
