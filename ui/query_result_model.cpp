/*
 * Shows a QueryResult as a table whose rows appear in batches of kBatch. fetched_ counts the rows
 * exposed so far. shown_ points either at the live source or, while frozen, at copy_, which holds
 * the rows already fetched. reload() and thaw() return to the source's first batch. freeze() swaps
 * to the copy inside a layout change, so the view keeps the rows it has.
 */
#include "ui/query_result_model.h"

#include "text/numbers.h"

namespace qm {

QueryResultModel::QueryResultModel(const QueryResult& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), shown_(&source) {
    reload();
}

void QueryResultModel::reload() {
    beginResetModel();
    shown_ = &source_;
    copy_ = QueryResult{};
    // A 1200-row source starts at 500 rows; fetchMore then adds 500 and finally 200.
    fetched_ = int(std::min<size_t>(source_.rows.size(), kBatch));
    endResetModel();
}

void QueryResultModel::freeze() {
    if (frozen()) return;
    copy_.columns = shown_->columns;
    // The source may have shrunk since those rows were fetched, so the copy takes no more rows
    // than the source still holds.
    const size_t n = std::min<size_t>(size_t(fetched_), shown_->rows.size());
    copy_.rows.assign(shown_->rows.begin(), shown_->rows.begin() + long(n));
    emit layoutAboutToBeChanged();
    shown_ = &copy_;
    fetched_ = int(n);
    emit layoutChanged();
}

void QueryResultModel::thaw() {
    reload();
}

// Bounded by the source as it is now: a source emptied behind the model's back (a project
// opened elsewhere) shows no rows instead of reading past its end.
int QueryResultModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int(std::min<size_t>(size_t(fetched_), shown_->rows.size()));
}

int QueryResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_->columns.size());
}

QVariant QueryResultModel::data(const QModelIndex& index, int role) const {
    // Rows beyond rowCount() and roles other than display give an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const std::vector<Cell>& row = shown_->rows[size_t(index.row())];
    if (size_t(index.column()) >= row.size()) return {};
    return cellText(row[size_t(index.column())]);
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers are 1-based: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || size_t(section) >= shown_->columns.size()) return {};
    return QString::fromStdString(shown_->columns[size_t(section)].name);
}

bool QueryResultModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !frozen() && size_t(fetched_) < source_.rows.size();
}

void QueryResultModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // With 1200 rows and 1000 fetched, more is 200, so rows 1000 to 1199 are inserted.
    const int more = int(std::min<size_t>(source_.rows.size() - size_t(fetched_), kBatch));
    beginInsertRows({}, fetched_, fetched_ + more - 1);
    fetched_ += more;
    endInsertRows();
}

QString cellText(const Cell& cell) {
    switch (cell.type) {
    case Cell::Type::Null:
        return {};
    case Cell::Type::Integer:
        return QString::number(cell.integer);
    case Cell::Type::Real:
        return QString::fromStdString(formatGeneral(cell.real));
    case Cell::Type::Text:
        // Text bytes are read as UTF-8, not through toQ's Windows-1251 conversion.
        return QString::fromUtf8(cell.bytes.data(), int(cell.bytes.size()));
    case Cell::Type::Blob:
        return QStringLiteral("(BLOB)");
    }
    return {};
}

} // namespace qm
