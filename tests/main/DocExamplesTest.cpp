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

/// Every source of the program and of its tests, squeezed.
const QStringList &sources()
{
    static const QStringList all = [] {
        QStringList read;
        for (const QString &folder : {u"../src"_s, u"."_s}) {
            QDirIterator files(testFile(folder), {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
                read.append(squeezed(withoutCommentLines(readText(files.next()))));
        }
        return read;
    }();
    return all;
}

bool isInTheCode(const QString &example)
{
    const QString wanted = squeezed(example);
    return std::ranges::any_of(sources(), [&](const QString &source) { return source.contains(wanted); });
}

/// The examples of a document: each run of code between the comments of its C++ blocks, and what the column of its
/// tables headed "Example" quotes, where that calls something.
QStringList examplesOf(const QString &document)
{
    QStringList found;
    bool inCode = false, inExamples = false;
    QString run;
    const auto endRun = [&] {
        if (!run.trimmed().isEmpty())
            found.append(run);
        run.clear();
    };
    static const QRegularExpression quoted(u"`([^`]*\\([^`]*)`"_s);
    for (const QString &line : document.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"```"_s)) {
            endRun();
            inCode = !inCode && trimmed == u"```cpp"_s;
            continue;
        }
        if (inCode) {
            // A comment of the document's own says where the code stands, or what it does.
            if (trimmed.startsWith(u"//"_s))
                endRun();
            else
                run += line.section(u" // "_s, 0, 0) + u'\n';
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
                found.append(code.captured(1));
        }
    }
    return found;
}

} // namespace

// What the documents show is taken from code that builds, so that a piece renamed or removed fails here rather than
// misleading the reader.
TEST(DocExamples, EveryExampleIsCodeThatBuilds)
{
    for (const QString &name : {u"architecture.md"_s, u"view-kit.md"_s}) {
        const QString document = readText(testFile(u"../docs/"_s + name));
        ASSERT_FALSE(document.isEmpty()) << name.toStdString();
        const QStringList examples = examplesOf(document);
        EXPECT_GE(examples.size(), 4) << name.toStdString();
        for (const QString &example : examples)
            EXPECT_TRUE(isInTheCode(example)) << name.toStdString() << ":\n" << example.toStdString();
    }
}
