#include "support/TestProcess.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

/// The text without any white space, so that an example matches the code however the formatter broke its lines.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(u"\\s+"_s));
    return text;
}

/// Code alone: an example that only a comment shows is not code that builds.
QString withoutCommentLines(const QString &source)
{
    QStringList code;
    for (const QString &line : source.split(u'\n')) {
        if (!line.trimmed().startsWith(u"//"_s))
            code.append(line);
    }
    return code.join(u'\n');
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// Every source of the program, squeezed.
const QStringList &programSources()
{
    static const QStringList all = [] {
        QStringList read;
        QDirIterator files(testFile(u"../src"_s), {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            read.append(squeezed(withoutCommentLines(readText(files.next()))));
        return read;
    }();
    return all;
}

/// An example that a document shows, and the test that it is taken from if the document names one.
struct Example {
    QString code;
    /// Under tests/, as the document names it; empty for the program's own code.
    QString test;
};

/// An example of the program's code stands in the program, not only in a test that uses it; one that the document
/// says is a test's stands in that test.
bool standsWhereItSays(const Example &example)
{
    const QString wanted = squeezed(example.code);
    if (!example.test.isEmpty())
        return squeezed(withoutCommentLines(readText(testFile(u"../"_s + example.test)))).contains(wanted);
    return std::ranges::any_of(programSources(), [&](const QString &source) { return source.contains(wanted); });
}

/// The examples of a document: each run of code between the comments of its C++ blocks, and what the column of its
/// tables headed "Example" quotes, where that calls something. A comment that names a file of tests/ says that the
/// run under it is taken from that test.
QList<Example> examplesOf(const QString &document)
{
    QList<Example> found;
    bool inCode = false, inExamples = false;
    QString run, test;
    const auto endRun = [&] {
        if (!run.trimmed().isEmpty())
            found.append({run, test});
        run.clear();
    };
    static const QRegularExpression testNamed(u"\\btests/[\\w/.-]+\\.(?:cpp|h)\\b"_s);
    static const QRegularExpression quoted(u"`([^`]*\\([^`]*)`"_s);
    for (const QString &line : document.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"```"_s)) {
            endRun();
            test.clear();
            inCode = !inCode && trimmed == u"```cpp"_s;
            continue;
        }
        if (inCode) {
            // A comment of the document's own says where the code stands, or what it does.
            if (trimmed.startsWith(u"//"_s)) {
                endRun();
                test = testNamed.match(trimmed).captured();
            } else {
                run += line.section(u" // "_s, 0, 0) + u'\n';
            }
            continue;
        }
        if (!trimmed.startsWith(u'|')) {
            inExamples = false;
            continue;
        }
        const QString lastCell = trimmed.chopped(1).section(u'|', -1).trimmed();
        if (lastCell == u"Example"_s)
            inExamples = true;
        else if (inExamples) {
            for (const QRegularExpressionMatch &code : quoted.globalMatch(lastCell))
                found.append({code.captured(1), {}});
        }
    }
    return found;
}

} // namespace

// What the documents show is taken from code that builds, so that a piece renamed or removed fails here rather than
// misleading the reader: the program's from the program, a test's from the test that the document names.
TEST(DocExamples, EveryExampleIsCodeThatBuilds)
{
    for (const QString &name : {u"architecture.md"_s, u"view-kit.md"_s}) {
        const QString document = readText(testFile(u"../docs/"_s + name));
        ASSERT_FALSE(document.isEmpty()) << name.toStdString();
        const QList<Example> examples = examplesOf(document);
        EXPECT_GE(examples.size(), 4) << name.toStdString();
        for (const Example &example : examples) {
            EXPECT_TRUE(standsWhereItSays(example))
                << name.toStdString() << ", " << (example.test.isEmpty() ? "the program" : example.test.toStdString())
                << ":\n"
                << example.code.toStdString();
        }
    }
}
