#pragma once
#include "platform/dataset/DataSet.h"

// A dataset held in memory only: its rows live while it is open; declare the fields first.
class MemoryDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;
    void clearRows();  // removes every row, stays open

protected:
    std::vector<QVector<QVariant>> loadRows() override;
    void writeInsert(QVector<QVariant>&) override {}
    void writeUpdate(const QVector<QVariant>&, const QVector<QVariant>&,
                     const QVector<bool>&) override {}
    void writeDelete(const QVector<QVariant>&) override {}
};
