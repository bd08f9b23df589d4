/*
 * Serves the main list's rows to Qt views as a five-column flat table: data() maps each role onto
 * fields of one ListRow, while headerData(), defaultColumnWidth() and columnTitle() read the
 * kColumns table. The rows change either by whole-vector resets (setRows, takeRows, clear, or the
 * beginRebuild/endRebuild pair) or row by row through setRow and appendRow. Each of these sends
 * the model signals that match its change.
 */
#include "listing/FileListModel.h"

#include <array>

namespace quorix {

namespace {

struct ColumnInfo
{
    const char16_t* title;
    int width;
};

// Titles and designed widths of the five columns of the main list.
constexpr std::array<ColumnInfo, FileListModel::ColumnCount> kColumns{{
    {u"名前", 180},
    {u"ｻｲｽﾞ", 60},
    {u"種類", 140},
    {u"更新日時", 120},
    {u"属性", 40},
}};

// Any column past TimeColumn, including an out-of-range one, falls to the attribute text.
QString cellText(const ListRow& row, int column)
{
    switch (column) {
    case FileListModel::NameColumn:
        return row.shownName();
    case FileListModel::SizeColumn:
        return row.sizeText.text();
    case FileListModel::TypeColumn:
        return row.typeText.text();
    case FileListModel::TimeColumn:
        return row.timeText.text();
    default:
        return row.attributeText.text();
    }
}

} // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invalid root has rows, so any valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away indexes of another model, out-of-range cells and ones with a valid
    // parent, which keeps the vector lookup below in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListRow& r = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cellText(r, index.column());
    case Qt::EditRole:
        // Only the name column gives an editor its starting text, and that text is the shown name,
        // not the caption.
        return index.column() == NameColumn ? QVariant(r.shownName()) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == NameColumn ? QVariant(r.shownName()) : QVariant();
    case Qt::TextAlignmentRole:
        // Sizes align right so their digits line up; every other column aligns left.
        return index.column() == SizeColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                            : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case ImageIndexRole:
        return index.column() == NameColumn ? QVariant(r.imageIndex) : QVariant();
    case ColourRole:
        // Colour and caption come back for every column, not only the name.
        return int(r.colour);
    case CaptionRole:
        return r.caption;
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return columnTitle(section);
    case Qt::TextAlignmentRole:
        return section == SizeColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                     : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A row's name is edited in place (F2, a slow second click, a new folder); the other
    // columns are not.
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == NameColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

void FileListModel::setRows(std::vector<ListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::vector<ListRow> FileListModel::takeRows()
{
    beginResetModel();
    std::vector<ListRow> rows = std::move(m_rows);
    // A moved-from vector is valid but unspecified, so clearing it leaves the model surely empty
    // before the reset ends.
    m_rows.clear();
    endResetModel();
    return rows;
}

std::vector<ListRow> FileListModel::beginRebuild()
{
    // The reset opened here stays open until endRebuild, so views see a single reset; meanwhile
    // rowCount() reports 0.
    beginResetModel();
    std::vector<ListRow> rows = std::move(m_rows);
    m_rows.clear();
    return rows;
}

void FileListModel::endRebuild(std::vector<ListRow> rows)
{
    m_rows = std::move(rows);
    endResetModel();
}

void FileListModel::clear()
{
    setRows({});
}

void FileListModel::setRow(int index, ListRow row)
{
    // An out-of-range index changes nothing and sends no signal.
    if (index < 0 || size_t(index) >= m_rows.size())
        return;
    m_rows[size_t(index)] = std::move(row);
    // One signal covers all five cells of the row, from column 0 to ColumnCount - 1.
    emit dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
}

void FileListModel::appendRow(ListRow row)
{
    const int index = int(m_rows.size());
    // Insert signals around the push let views add the one row without a full reset.
    beginInsertRows({}, index, index);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

int FileListModel::defaultColumnWidth(int column)
{
    // An out-of-range column gets width 0, just as columnTitle gives it an empty title.
    return column >= 0 && column < ColumnCount ? kColumns[size_t(column)].width : 0;
}

QString FileListModel::columnTitle(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromUtf16(kColumns[size_t(column)].title)
                                               : QString();
}

} // namespace quorix
