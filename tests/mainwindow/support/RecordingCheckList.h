#pragma once
// データチェック's result list in window tests: the rows it was given, kept
// for the test to read; showing it does nothing.
#include "document/CheckResultList.h"

#include <QVector>

class RecordingCheckList : public CheckResultList {
public:
    explicit RecordingCheckList(QVector<CheckResultData>& rows) : m_rows(rows) {}
    void SetCheckResult(int16_t, const QVector<CheckResultData>& results) override { m_rows = results; }
    void Show() override {}

private:
    QVector<CheckResultData>& m_rows;
};
