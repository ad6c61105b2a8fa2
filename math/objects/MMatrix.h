#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QtGlobal>
#include <vector>

class CString;
class MExpression;
class MLayoutBox;
class MIntPoint;
class QFont;

// A rectangular table of expressions inside an expression tree: a plain matrix, a
// determinant, or an augmented matrix. Rows and columns count from 1 in the public
// accessors. An empty matrix has no cells and both counts 0.
class MMatrix : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MMatrix)

public:
    // Larger sizes come only from corrupt files or runaway text; refusing them keeps a
    // crafted count from allocating without bound.
    static constexpr qint32 kMaxSide = 1000;
    static constexpr qint64 kMaxCells = 10000;

    MMatrix();
    MMatrix(int rows, int columns);
    explicit MMatrix(const char* text);
    MMatrix(const MMatrix& other);
    MMatrix& operator=(const MMatrix& other);
    ~MMatrix() override;

    void Serialize(CArchive& ar) override;

    // Deletes the cells; all flags and counts become 0.
    void clear();
    // Clears the cells (printAsAugmentedMatrix becomes 0, isDeterminant stays) and makes a
    // rows × columns table of zeros. A size that is not positive or beyond the caps leaves
    // the matrix empty; the answer says whether the size was taken.
    bool resize(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool isDeterminant() const { return m_isDeterminant != 0; }
    void setDeterminant(bool on) { m_isDeterminant = on ? 1 : 0; }
    bool printAsAugmentedMatrix() const { return m_printAsAugmentedMatrix != 0; }
    void setPrintAsAugmentedMatrix(bool on) { m_printAsAugmentedMatrix = on ? 1 : 0; }

    // Null outside 1..rows, 1..columns. The matrix owns the cell.
    MExpression* cell(int row, int column);
    const MExpression* cell(int row, int column) const;
    void setColumn(int column, const MExpression& a, const MExpression& b);
    void setColumn(int column, const MExpression& a, const MExpression& b, const MExpression& c);

    bool isNonEmpty() const { return m_rows > 0 && m_columns > 0 && !m_cells.empty(); }
    bool sameSize(const MMatrix& other) const;
    bool canMultiply(const MMatrix& other) const;
    bool operator==(const MMatrix& other) const;
    bool operator!=(const MMatrix& other) const { return !(*this == other); }
    bool isValid() const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    void hashParts(quint32& a, quint32& b, quint32& c) const;
    quint32 hash() const;
    CString toInputText() const;

    // Result cells are unsimplified; callers tidy them with transform.
    bool add(const MMatrix& other, MMatrix& result) const;
    bool multiplyInto(const MMatrix& other, MMatrix& result) const;
    static MMatrix scaledFromLeft(const MExpression& factor, const MMatrix& matrix);
    MMatrix scaled(const MExpression& factor) const;
    MMatrix& scaleBy(const MExpression& factor);

    void transform(int mode);
    // The leading -1 fold on every cell; whether some cell changed.
    bool foldNegativeFactors();
    void setPrintStyle(int code);
    MMatrix perturbNumbers(int range, int percent, bool keepPositive) const;
    void clearLayoutCache();

    MLayoutBox* draw(
        MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly);
    ZV_DECLARE_PRINTABLE

private:
    bool parseRows(const char* text);
    bool parseRow(int row, const char* text);
    void copyFrom(const MMatrix& other);
    qint64 index(int row, int column) const { return qint64(row) * m_columns + column; }

    qint32 m_rows = 0;
    qint32 m_columns = 0;
    std::vector<MExpression> m_cells; // row by row
    qint32 m_isDeterminant = 0;
    qint32 m_printAsAugmentedMatrix = 0;
};
