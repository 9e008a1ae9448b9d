#pragma once

#include <QTextEdit>

/// What every editor of several lines is built on: it takes plain text only, and leaves Tab to move the focus.
class PlainTextInput : public QTextEdit {
public:
    explicit PlainTextInput(QWidget *parent = nullptr);

    /// With the user's no-break spaces, which `toPlainText` turns into ordinary ones.
    QString typedText() const;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
