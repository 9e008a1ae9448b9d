/*
 * Prepares a folder of sample files and draws texts, paths, clipboard data and dialog answers from
 * it at random. The constructor fills the folder once; after that only the dice decide, so the
 * order and number of rolls determine what a seed yields. The dialog methods choose their answer
 * first and pass it to a shared coroutine, which delays it or turns it into a cancellation.
 */
#include "shake/Material.h"

#include "support/SampleDocuments.h"
#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QMimeData>

namespace {

const QString markdown = u"# Notes\n\n- **one** `two` [three](https://example.com)\n  1. 四\n\n> quoted\n\n"
                         "| a | b |\n|---|--:|\n| 1 | 2 |\n\n```cpp\nint main() {}\n```\n\n![x](file:///missing)\n"_s;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Material::Material(Dice &dice) : m_dice(dice)
{
    add(u"notes.md"_s, markdown.toUtf8());
    // The name holds markup and a place marker, which show wherever a file name is taken for rich
    // text or a format. The content comes to 46000 bytes, 23 for each repeat.
    add(u"简历 & <b>%1.txt"_s, u"十年经验 ten years\n"_s.repeated(2000).toUtf8());
    add(u"table.csv"_s, "name,score\n\"a,b\",1\nc\n");
    add(u"data.json"_s, R"({"list": [1, null, {"deep": "text"}]})");
    add(u"page.html"_s, "<h1>Title</h1><script>alert(1)</script>");
    add(u"code.cpp"_s, "int main() {}\n");
    add(u"empty.txt"_s, {});
    add(u"unknown.bin"_s, QByteArray(100, '\0'));
    // Made in the other folder and read back, so that the sample folder receives it through add,
    // together with its cut copy.
    add(u"long.pdf"_s, contentOf(writePdf(m_saved.filePath(u"long.pdf"_s), QStringList(30, u"the same page"_s))));
    add(u"wide.png"_s, contentOf(writePicture(m_saved.filePath(u"wide.png"_s), 1600, 20)));
    add(u"photo.jpg"_s, contentOf(writePicture(m_saved.filePath(u"photo.jpg"_s), 640, 480)));
    add(u"tone.wav"_s, outputOf(u"sox"_s, u"-n -r 16000 -b 16 -t wav - synth 5 sine 440"_s.split(u' ')));
    for (QDirIterator fixtures(testFile(u"main/Services/Documents/fixtures"_s), QDir::Files); fixtures.hasNext();) {
        const QFileInfo fixture = fixtures.nextFileInfo();
        add(fixture.fileName(), contentOf(fixture.filePath()));
    }
    // A directory is listed in no promised order; sorting lets the same roll pick the same file in
    // each run.
    m_files.sort();
    // Added after the files: a folder where a file is expected, and a path at which nothing
    // exists.
    m_files << m_folder.path() << m_folder.filePath(u"missing.pdf"_s);
}

/// Each file comes with a copy that is cut short.
void Material::add(const QString &name, const QByteArray &content)
{
    // The 21 bytes of table.csv become 10 in its copy, which ends after the header. An empty file
    // gives two empty ones.
    for (const auto &[prefix, bytes] : {std::pair(u""_s, content), {u"half-"_s, content.first(content.size() / 2)}}) {
        QFile file(m_folder.filePath(prefix + name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0)
            throw Failure(file.errorString());
        m_files.append(file.fileName());
    }
}

QString Material::words()
{
    // The whole list is built before the choice, so both jumbles use up rolls on each call, even
    // when neither is chosen.
    return m_dice.among({u"Tell me about a project you led?"_s, u"请介绍一下你自己？"_s, u"e"_s, u"page"_s, u"7"_s,
        u"-1"_s, u"99999999999999999999"_s, u" "_s, u"/"_s, u"@"_s, u"seeker@example.com"_s, u"13800138000"_s,
        u"123456"_s, u"<b>%1 &amp; \\ \"*[("_s, u"👩‍👩‍👧 e\u0301 \u202Eשלום\u202C"_s,
        u"one\ntwo\r\n\n\tthree"_s, u"W"_s.repeated(600), markdown, markdown.repeated(20), jumble(), jumble()});
}

QString Material::jumble()
{
    // The pieces are split at commas, so none of them can contain one.
    static const QStringList pieces =
        u"\n,\n\n,\n- ,\n  1. ,\n> ,\n## ,\n---\n,\n```\n,\n|a|b|\n|-|-|\n,|,**,*,`,~~,$$,[,]("
        "https://example.com),![,<br>,&#0;,\\,\t, ,why? ,为什么。,👩‍👩‍👧,שלום"_s.split(u',');
    QString jumble;
    for (int left = m_dice.between(1, 40); left > 0; --left)
        jumble += m_dice.among(pieces);
    return jumble;
}

QStringList Material::paths()
{
    QStringList paths;
    // Each path is drawn from the full list, so the same file may come twice.
    for (int left = m_dice.among({1, 1, 1, 2, 12}); left > 0; --left)
        paths.append(m_dice.among(m_files));
    return paths;
}

std::unique_ptr<QMimeData> Material::transfer()
{
    auto data = std::make_unique<QMimeData>();
    // Half of the transfers are files, a third of the rest, so a sixth in all, a picture, and the
    // remaining third words.
    if (m_dice.oneIn(2)) {
        QList<QUrl> urls;
        std::ranges::transform(paths(), std::back_inserter(urls), &QUrl::fromLocalFile);
        data->setUrls(urls);
    } else if (m_dice.oneIn(3)) {
        data->setImageData(QImage(m_folder.filePath(u"photo.jpg"_s)));
    } else {
        data->setText(words());
    }
    return data;
}

template <class Answer> Task<Answer> Material::answer(Answer chosen)
{
    // Both rolls are made before the wait, during which the shaking may go on using the same dice.
    // A cancelled dialog answers with an empty list or no path.
    const bool cancels = m_dice.oneIn(6);
    co_await sleepFor(m_dice.among({0ms, 50ms, 2000ms}));
    co_return cancels ? Answer() : chosen;
}

Task<QStringList> Material::chooseFiles(FileRequest request)
{
    QStringList offered = m_files;
    // Compares only the part after the last dot, so the missing PDF passes where "pdf" is asked
    // for and the application may be handed a file that does not exist.
    if (!request.extensions.isEmpty())
        offered.removeIf([&](const QString &path) { return !request.extensions.contains(QFileInfo(path).suffix()); });
    if (offered.isEmpty())
        return answer(QStringList());
    // Where several are allowed, now and then all that are offered come at once.
    return answer(request.allowsSeveral && m_dice.oneIn(3) ? offered : QStringList{m_dice.among(offered)});
}

Task<QStringList> Material::chooseFolders(FileRequest request)
{
    const QStringList folders{m_folder.path(), m_saved.path()};
    return answer(request.allowsSeveral ? folders : QStringList{m_dice.among(folders)});
}

Task<std::optional<QString>> Material::chooseSaveLocation(FileRequest)
{
    // The second path lies in a folder that was never created, so that saving there fails.
    return answer(std::optional(m_saved.filePath(m_dice.among({u"saved"_s, u"no such folder/saved"_s}))));
}
