#pragma once
// A temporary data folder (group folder and a Material folder with the empty
// person database) for the diagram folder tests, and a diagram to save.
#include "document/DiagramFolder.h"
#include "support/ScriptedUi.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

class DiagramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // An explanation diagram with persons (the father the decedent),
    // relations, an inheritance record, a drawing with extended data, a memo,
    // page flags and print settings.
    void fill(DiagramState& s, DiagramFileData& d);
    QString group() const;

    QTemporaryDir m_tmp;
    ScriptedUi m_ui;
};
