#pragma once
// One kind's parts as the Parts Library lists them: every part of the kind and
// the rows the search keeps. A cell is written only when the list shows it, so
// a key typed into the search costs the filter, not thousands of items.

#include <QAbstractTableModel>
#include <QList>

#include "core/number_text.h"

// One column of a kind's list: its heading, with the unit, and a part's cell.
template <class P>
struct PartColumn {
    const char* heading;
    QString (*cell)(const P& part, const NumberText& numbers);
};

template <class P>
class PartsList : public QAbstractTableModel {
  public:
    PartsList(QList<PartColumn<P>> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    // Every part of the kind, and the places in it of the rows on show, in order.
    void show(const QList<P>& parts, const QList<qsizetype>& rows, const NumberText& numbers) {
        beginResetModel();
        parts_ = parts;
        rows_ = rows;
        numbers_ = numbers;
        endResetModel();
    }

    const QList<P>& parts() const { return parts_; }
    const P* partAt(int row) const { return row >= 0 && row < rows_.size() ? &parts_[rows_[row]] : nullptr; }
    // The row of the part of that name; -1 when it is not on show.
    int rowOf(const QString& name) const {
        for (qsizetype r = 0; r < rows_.size(); ++r)
            if (parts_[rows_[r]].name == name) return int(r);
        return -1;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const P* part = partAt(index.row());
        if (!part || role != Qt::DisplayRole || index.column() >= columns_.size()) return {};
        return columns_[index.column()].cell(*part, numbers_);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.size()) return {};
        return QString::fromUtf8(columns_[section].heading);
    }

  private:
    QList<PartColumn<P>> columns_;
    QList<P> parts_;
    QList<qsizetype> rows_;
    NumberText numbers_;
};
