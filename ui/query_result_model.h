// A read-only grid model over a result of the project database. Rows reach the view in batches
// as it scrolls, so a table of hundreds of thousands of rows opens at once.
#pragma once

#include "db/query_result.h"

#include <QAbstractTableModel>

namespace qm {

class QueryResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `source` is the database's own result; it must outlive the model.
    explicit QueryResultModel(const QueryResult& source, QObject* parent = nullptr);

    static constexpr int kBatch = 500;

    // The source has changed: the view starts again with its first batch.
    void reload();
    // While another thread may change the source (a run, a query being executed): the view
    // keeps what it has fetched, from a copy, and fetches no more until thaw().
    void freeze();
    void thaw();
    bool frozen() const { return shown_ != &source_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    const QueryResult& source_;
    const QueryResult* shown_;
    QueryResult copy_;
    int fetched_ = 0;
};

// A cell as the grid shows it: numbers in the general format, text as stored, NULL empty.
QString cellText(const Cell& cell);

} // namespace qm
