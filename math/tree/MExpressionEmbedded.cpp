// The expression node's side of its embedded objects (matrix, vector variable, 2-D and 3-D
// vectors): ownership, the forwarding of every query and writer, the stored payload, and
// the arithmetic the canonical form does with them.
#include "math/tree/MExpression.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "math/objects/MEvaluation.h"
#include "math/objects/MExpVector.h"
#include "math/tree/MExpressionKinds.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMatrix.h"
#include "math/objects/MSummation.h"
#include "math/objects/MVectorVar.h"

#include <memory>

namespace {

// Cells of a new or changed table: factored when the caller works in factored form.
int cellMode(int mode)
{
    // Only 800 selects 601. Every other mode falls back to 600, the value simplifyEmbedded and
    // addEmbeddedTerms pass directly.
    return mode == 800 ? 601 : 600;
}

} // namespace

// ---------------------------------------------------------------- ownership

MEmbeddedObjects::~MEmbeddedObjects() = default;

// Creates the holder on first use, so a caller can assign to a slot at once. Use it for writing
// only, since a mere query would allocate a holder for a plain node. The reference dies with the
// holder, so it must not be kept across deleteEmbedded or one of the setters.
MEmbeddedObjects& MExpression::embeddedPart()
{
    SidePart& side = sidePart();
    if (!side.objects)
        side.objects = std::make_unique<MEmbeddedObjects>();
    return *side.objects;
}

// The kind decides which slot is read, so an object left in another slot is never returned. The
// result is borrowed from the node, and it can be null even for an embedded kind when the slot is
// empty.
MPrintable* MExpression::embeddedObject() const
{
    switch (kind) {
    case Matrix:
        return matrix();
    case Summation:
        return summation();
    case Integral:
        return integral();
    case Evaluation:
        return evaluation();
    case VectorVar:
        return vectorVar();
    case Vector2D:
        return vector2D();
    case Vector3D:
        return vector3D();
    default:
        return nullptr;
    }
}

// Null means either that the node is not a 2-D or 3-D vector or that its slot is empty. Callers
// therefore use this one test in place of a kind check plus a null check.
MExpVectorBase* MExpression::vectorObject() const
{
    if (kind == Vector2D)
        return vector2D();
    if (kind == Vector3D)
        return vector3D();
    return nullptr;
}

// Takes ownership of the object. The old holder is destroyed before the new pointer is stored, so
// the argument must not be the matrix this node already owns, and it must not depend on the node's
// children. A null argument gives a Matrix node with an empty slot, which the queries below report
// as invalid.
void MExpression::setMatrix(MMatrix* object)
{
    deleteChildren();
    deleteEmbedded();
    kind = Matrix;
    embeddedPart().matrix.reset(object);
    markChanged();
}

// Same contract as setMatrix: ownership passes to the node, and children and any earlier object
// are gone before the new one is attached.
void MExpression::setSummation(MSummation* object)
{
    deleteChildren();
    deleteEmbedded();
    kind = Summation;
    embeddedPart().summation.reset(object);
    markChanged();
}

// The children are deleted first, so an integral built from them has to hold its own copies or
// must have taken the nodes out of the child list, as parseIntegralCall does for two arguments.
void MExpression::setIntegral(MIntegral* object)
{
    deleteChildren();
    deleteEmbedded();
    kind = Integral;
    embeddedPart().integral.reset(object);
    markChanged();
}

// A caller that wants a particular normalFormState sets it after this call, because markChanged
// runs last here.
void MExpression::setVectorVar(MVectorVar* object)
{
    deleteChildren();
    deleteEmbedded();
    kind = VectorVar;
    embeddedPart().vectorVar.reset(object);
    markChanged();
}

// The dynamic type of the object, not an argument, decides between the two vector kinds. Ownership
// passes to the node in every branch, including the one that rejects the object.
void MExpression::setVector(MExpVectorBase* object)
{
    deleteChildren();
    deleteEmbedded();
    if (auto* v3 = dynamic_cast<MExpVector3D*>(object)) {
        kind = Vector3D;
        embeddedPart().vector3D.reset(v3);
    } else if (auto* v2 = dynamic_cast<MExpVector2D*>(object)) {
        kind = Vector2D;
        embeddedPart().vector2D.reset(v2);
    } else {
        // An object of neither size is destroyed here because the caller has already given it up.
        // A null pointer also ends up in this branch, where delete does nothing, and the node
        // becomes Illegal.
        delete object;
        kind = Illegal;
    }
    markChanged();
}

// Only the object of the source's kind is copied; one left behind in a cleared node is not.
void MExpression::copyEmbeddedFrom(const MExpression& other)
{
    // The own holder goes first, so other must be a different node. The kind is read from other
    // and is not copied here; the caller has to set it, or the copied object stays out of reach of
    // the queries that go by kind.
    deleteEmbedded();
    if (other.kind == Matrix && other.matrix())
        embeddedPart().matrix = std::make_unique<MMatrix>(*other.matrix());
    else if (other.kind == Summation && other.summation())
        embeddedPart().summation = std::make_unique<MSummation>(*other.summation());
    else if (other.kind == Integral && other.integral())
        embeddedPart().integral = std::make_unique<MIntegral>(*other.integral());
    else if (other.kind == Evaluation && other.evaluation())
        embeddedPart().evaluation = std::make_unique<MEvaluation>(*other.evaluation());
    else if (other.kind == VectorVar && other.vectorVar())
        embeddedPart().vectorVar = std::make_unique<MVectorVar>(*other.vectorVar());
    else if (other.kind == Vector2D && other.vector2D())
        embeddedPart().vector2D = std::make_unique<MExpVector2D>(*other.vector2D());
    else if (other.kind == Vector3D && other.vector3D())
        embeddedPart().vector3D = std::make_unique<MExpVector3D>(*other.vector3D());
}

// Moves the whole holder, including objects that do not match the kind, and leaves other without
// one. The objects themselves stay at the same address. The kind is not transferred. If other has
// nothing to give, this node's own objects are dropped, so that it does not keep an object from
// its former content.
void MExpression::takeEmbeddedFrom(MExpression& other)
{
    std::unique_ptr<MEmbeddedObjects> taken = other.m_side ? std::move(other.m_side->objects) : nullptr;
    if (taken)
        sidePart().objects = std::move(taken);
    else if (m_side)
        m_side->objects.reset();
}

// Leaves the kind and the side part as they are. Until the caller sets a new kind, the node may
// claim an embedded kind while holding no object, which is why the methods below test for null.
void MExpression::deleteEmbedded()
{
    if (m_side)
        m_side->objects.reset();
}

// ---------------------------------------------------------------- queries

bool MExpression::embeddedEqual(const MExpression& other) const
{
    // Only this node's kind selects the comparison, so the caller must already have matched the
    // two kinds. A missing object on either side makes the result false, so two Matrix nodes with
    // empty slots are not equal.
    switch (kind) {
    case Matrix:
        return matrix() && other.matrix() && *matrix() == *other.matrix();
    case Summation:
        return summation() && other.summation() && *summation() == *other.summation();
    case Integral:
        return integral() && other.integral() && *integral() == *other.integral();
    case Evaluation:
        return evaluation() && other.evaluation() && *evaluation() == *other.evaluation();
    case VectorVar:
        return vectorVar() && other.vectorVar() && vectorVar()->factor.symbol == other.vectorVar()->factor.symbol
            && vectorVar()->factor.exponent == other.vectorVar()->factor.exponent
            // Named vectors all keep the placeholder symbol, so the name has to count too.
            && vectorVar()->factor.isSameVariable(other.vectorVar()->factor) && vectorVar()->name == other.vectorVar()->name;
    case Vector2D:
    case Vector3D: {
        const MExpVectorBase* a = vectorObject();
        const MExpVectorBase* b = other.vectorObject();
        return a && b && a->components() == b->components();
    }
    default:
        return false;
    }
}

// Both the slot and the kind are tested, so a leftover object of another kind does not influence
// the hash. A missing object hashes to 0, as does a node of a kind without an embedded object.
quint32 MExpression::embeddedHash() const
{
    if (matrix() && kind == Matrix)
        return matrix()->hash();
    if (summation() && kind == Summation)
        return summation()->hash();
    if (integral() && kind == Integral)
        return integral()->hash();
    if (evaluation() && kind == Evaluation)
        return evaluation()->hash();
    if (vectorVar() && kind == VectorVar)
        return vectorVar()->hash();
    if (const MExpVectorBase* v = vectorObject())
        return v->hash();
    return 0;
}

// A missing object makes the node invalid, although the writers and the drawing code still accept
// such a node.
bool MExpression::embeddedIsValid() const
{
    switch (kind) {
    case Matrix:
        return matrix() && matrix()->isValid();
    case Summation:
        return summation() && summation()->isValid();
    case Integral:
        return integral() && integral()->isValid();
    case Evaluation:
        return evaluation() && evaluation()->isValid();
    case VectorVar:
        return vectorVar() && vectorVar()->isValid();
    case Vector2D:
    case Vector3D:
        return vectorObject() && vectorObject()->components().isValid();
    default:
        return false;
    }
}

// The search covers the inside of the object only; the node's own kind is not compared with the
// wanted one here.
bool MExpression::embeddedContainsKind(int wanted) const
{
    switch (kind) {
    case Matrix:
        return matrix() && matrix()->containsKind(wanted);
    case Summation:
        return summation() && summation()->containsKind(wanted);
    case Integral:
        return integral() && integral()->containsKind(wanted);
    case Evaluation:
        return evaluation() && evaluation()->containsKind(wanted);
    case VectorVar:
        return vectorVar() && vectorVar()->containsKind(wanted);
    case Vector2D:
    case Vector3D:
        return vectorObject() && vectorObject()->containsKind(wanted);
    default:
        return false;
    }
}

// When the object is missing, out is not written, so a caller may read it only after a true
// result.
bool MExpression::embeddedLargestMagnitude(double& out) const
{
    switch (kind) {
    case Matrix:
        return matrix() && matrix()->largestMagnitude(out);
    case Summation:
        return summation() && summation()->largestMagnitude(out);
    case Integral:
        return integral() && integral()->largestMagnitude(out);
    case Evaluation:
        return evaluation() && evaluation()->largestMagnitude(out);
    case VectorVar:
        return vectorVar() && vectorVar()->largestMagnitude(out);
    case Vector2D:
    case Vector3D:
        return vectorObject() && vectorObject()->components().largestMagnitude(out);
    default:
        return false;
    }
}

// Matrices, summations and integrals are never flat; only vector variables, evaluations and the
// two vector kinds are asked.
bool MExpression::embeddedIsFlat() const
{
    if (kind == VectorVar)
        return vectorVar() && vectorVar()->isFlat();
    if (kind == Evaluation)
        return evaluation() && evaluation()->isFlat();
    if (const MExpVectorBase* v = vectorObject())
        return v->isFlat();
    return false;
}

// Goes through the common printable interface, so one call serves all embedded kinds. False also
// covers a missing object, for which embeddedText returns an empty string.
bool MExpression::embeddedCanWriteText(int notation) const
{
    const MPrintable* object = embeddedObject();
    return object && object->canWriteText(notation);
}

CString MExpression::embeddedText(int notation) const
{
    const MPrintable* object = embeddedObject();
    return object ? object->text(notation) : CString();
}

// A missing object yields a visible placeholder for matrix, summation and integral, the text of a
// default object for an evaluation, and an empty string for the vector kinds.
CString MExpression::embeddedInputText() const
{
    switch (kind) {
    case Matrix:
        return matrix() ? matrix()->toInputText() : CString("[Empty Matrix]");
    case Summation:
        return summation() ? summation()->toInputText() : CString("Invalid Summation");
    case Integral:
        return integral() ? integral()->toInputText() : CString("Invalid integral (AM77)");
    case Evaluation:
        return (evaluation() ? *evaluation() : MEvaluation()).toInputText();
    case VectorVar:
        return vectorVar() ? vectorVar()->toInputText() : CString();
    case Vector2D:
    case Vector3D:
        return vectorObject() ? vectorObject()->toInputText() : CString();
    default:
        return CString();
    }
}

// Matrices have no description of their own here and reuse their input text. The placeholders for
// summation and integral are bracketed, unlike those in embeddedInputText.
CString MExpression::embeddedDescriptionText() const
{
    switch (kind) {
    case Matrix:
        return matrix() ? matrix()->toInputText() : CString("[Empty Matrix]");
    case Summation:
        return summation() ? summation()->toDescriptionText() : CString("[Invalid Summation]");
    case Integral:
        return integral() ? integral()->toDescriptionText() : CString("[Invalid integral (AM77)]");
    case Evaluation:
        return (evaluation() ? *evaluation() : MEvaluation()).toDescriptionText();
    case VectorVar:
        return vectorVar() ? vectorVar()->toDescriptionText() : CString();
    case Vector2D:
    case Vector3D:
        return vectorObject() ? vectorObject()->toDescriptionText() : CString();
    default:
        return CString();
    }
}

// The first five slots are cleared whatever the kind is, so an object left behind in the node does
// not keep an old layout either. The vectors are reached through vectorObject and so depend on the
// kind.
void MExpression::embeddedClearLayoutCache()
{
    if (matrix())
        matrix()->clearLayoutCache();
    if (summation())
        summation()->clearLayoutCache();
    if (integral())
        integral()->clearLayoutCache();
    if (evaluation())
        evaluation()->clearLayoutCache();
    if (vectorVar())
        vectorVar()->clearLayoutCache();
    if (MExpVectorBase* v = vectorObject())
        v->components().clearLayoutCache();
}

// Silently ignored for every kind but Matrix.
void MExpression::embeddedSetPrintStyle(int code)
{
    if (matrix() && kind == Matrix)
        matrix()->setPrintStyle(code);
}

// Drawing can alter the node: a missing matrix, summation, integral or evaluation is created as a
// default object, even when only measuring. A missing vector variable or vector is not created;
// the box then stays as constructed and the pen does not move.
MLayoutBox MExpression::drawEmbedded(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    switch (kind) {
    case Matrix:
        if (!matrix())
            embeddedPart().matrix = std::make_unique<MMatrix>();
        matrix()->draw(&box, &context, &pen, font, measureOnly);
        break;
    case Summation:
        if (!summation())
            embeddedPart().summation = std::make_unique<MSummation>();
        summation()->draw(&box, &context, &pen, font, measureOnly);
        break;
    case Integral:
        if (!integral())
            embeddedPart().integral = std::make_unique<MIntegral>();
        integral()->draw(&box, &context, &pen, font, measureOnly);
        break;
    case Evaluation:
        if (!evaluation())
            embeddedPart().evaluation = std::make_unique<MEvaluation>();
        box = evaluation()->draw(context, pen, font, measureOnly);
        break;
    case VectorVar:
        if (vectorVar())
            vectorVar()->draw(&box, &context, &pen, font, measureOnly);
        break;
    case Vector2D:
    case Vector3D:
        if (MExpVectorBase* v = vectorObject())
            v->draw(&box, &context, &pen, font, measureOnly);
        break;
    default:
        break;
    }
    return box;
}

// ---------------------------------------------------------------- archive payload

void MExpression::storeEmbedded(CArchive& ar) const
{
    // The kind is not part of this payload and must reach the loader separately, before
    // loadEmbedded runs. A missing object is written as a default one, so the loader finds a
    // payload for each embedded kind. For other kinds nothing is written, and loadEmbedded must
    // not be called for them.
    switch (kind) {
    case Matrix:
        (matrix() ? *matrix() : MMatrix()).Serialize(ar);
        break;
    case Summation:
        (summation() ? *summation() : MSummation()).Serialize(ar);
        break;
    case Integral:
        (integral() ? *integral() : MIntegral()).Serialize(ar);
        break;
    // The named empty object makes both arms of the conditional lvalues, so the existing object is
    // serialized in place. With a temporary in the second arm it would be copied first.
    case Evaluation: {
        MEvaluation empty;
        (evaluation() ? *evaluation() : empty).Serialize(ar);
        break;
    }
    case VectorVar: {
        MVectorVar empty;
        (vectorVar() ? *vectorVar() : empty).Serialize(ar);
        break;
    }
    case Vector2D: {
        MExpVector2D empty;
        (vector2D() ? *vector2D() : empty).Serialize(ar);
        break;
    }
    case Vector3D: {
        MExpVector3D empty;
        (vector3D() ? *vector3D() : empty).Serialize(ar);
        break;
    }
    default:
        break;
    }
}

// The node's own object of the stored kind is reused; a fresh one is made otherwise.
void MExpression::loadEmbedded(CArchive& ar)
{
    // Relies on the kind having been set already, since it decides which Serialize reads the
    // stream. The order and format must match storeEmbedded case by case.
    switch (kind) {
    case Matrix:
        if (!matrix())
            embeddedPart().matrix = std::make_unique<MMatrix>();
        matrix()->Serialize(ar);
        break;
    case Summation:
        if (!summation())
            embeddedPart().summation = std::make_unique<MSummation>();
        summation()->Serialize(ar);
        break;
    case Integral:
        if (!integral())
            embeddedPart().integral = std::make_unique<MIntegral>();
        integral()->Serialize(ar);
        break;
    case Evaluation:
        if (!evaluation())
            embeddedPart().evaluation = std::make_unique<MEvaluation>();
        evaluation()->Serialize(ar);
        break;
    case VectorVar:
        if (!vectorVar())
            embeddedPart().vectorVar = std::make_unique<MVectorVar>();
        vectorVar()->Serialize(ar);
        break;
    case Vector2D:
        if (!vector2D())
            embeddedPart().vector2D = std::make_unique<MExpVector2D>();
        vector2D()->Serialize(ar);
        break;
    case Vector3D:
        if (!vector3D())
            embeddedPart().vector3D = std::make_unique<MExpVector3D>();
        vector3D()->Serialize(ar);
        break;
    default:
        // No payload exists for such a kind, so the stream cannot be interpreted and loading stops
        // with an exception.
        MArchiveCorruptData().raise();
    }
}

// ---------------------------------------------------------------- canonical form

void MExpression::simplifyEmbedded(MTransformOptions* options)
{
    // Only matrices, vectors and the norm of a vector are handled; the other embedded kinds pass
    // through unchanged.
    switch (kind) {
    case Matrix:
        if (matrix())
            matrix()->transform(600);
        break;
    case Vector2D:
    case Vector3D:
        if (MExpVectorBase* v = vectorObject())
            v->components().transform(600);
        break;
    case Norm:
        if (childCount() == 1 && childAt(0)->vectorObject()) {
            // The length is held in a local because moveFrom replaces this node's content,
            // including the child vector it was computed from. The node then has a new kind, so it
            // is simplified again as an ordinary expression. The norm of a vector variable stays
            // as it is, because vectorObject is null for it.
            MExpression length = childAt(0)->vectorObject()->magnitude();
            moveFrom(length);
            simplify(options);
        }
        break;
    default:
        break;
    }
}

bool MExpression::multiplyAdjacentMatrices(int mode)
{
    if (kind != Product)
        return false;
    bool changed = false;
    // Pairs are folded from left to right and the factors keep their order, as matrix products do
    // not commute. With sizes 2x3, 3x2 and 2x2, the first pair becomes a 2x2 matrix at index 0,
    // which is then tried against the third factor because i does not advance after a success.
    for (int i = 0; i + 1 < childCount();) {
        MExpression* left = childAt(i);
        MExpression* right = childAt(i + 1);
        if (left->kind == Matrix && right->kind == Matrix && left->matrix() && right->matrix()
            && left->matrix()->canMultiply(*right->matrix())) {
            // The result needs its own object, since setMatrix destroys the left operand that
            // multiplyInto reads.
            auto product = std::make_unique<MMatrix>();
            left->matrix()->multiplyInto(*right->matrix(), *product);
            product->transform(cellMode(mode));
            left->setMatrix(product.release());
            // The child list holds plain pointers, so removing the entry and deleting the node are
            // separate steps.
            children.removeAt(i + 1);
            delete right;
            changed = true;
            continue;
        }
        ++i;
    }
    // Scaling waits until exactly two factors remain. For 2*A*B the loop first leaves 2 and AB,
    // and this step then merges them into one matrix. With two leaves and a matrix nothing is
    // scaled here.
    if (childCount() == 2) {
        MExpression* first = childAt(0);
        MExpression* second = childAt(1);
        // The side of the leaf is remembered so that each cell is scaled from the side on which
        // the factor stood.
        const bool leafFirst = first->kind == Leaf && second->kind == Matrix && second->matrix();
        const bool leafSecond = second->kind == Leaf && first->kind == Matrix && first->matrix();
        if (leafFirst || leafSecond) {
            auto scaled = std::make_unique<MMatrix>(
                leafFirst ? MMatrix::scaledFromLeft(*first, *second->matrix()) : first->matrix()->scaled(*second));
            scaled->transform(cellMode(mode));
            // The result is complete in a separate node before moveFrom replaces this one; first
            // and second belong to the old content and must not be used afterwards.
            MExpression node;
            node.setMatrix(scaled.release());
            moveFrom(node);
            changed = true;
        }
    } else if (childCount() == 1) {
        // A product folded down to a single factor is replaced by that factor, so the node's kind
        // may no longer be Product on return.
        replaceByChild(0);
    }
    if (changed)
        markChanged();
    return changed;
}

// Handles exactly one leaf times one vector, in either order, and turns this node into the scaled
// vector.
bool MExpression::scaleVector(int mode)
{
    if (kind != Product || childCount() != 2)
        return false;
    MExpression* first = childAt(0);
    MExpression* second = childAt(1);
    MExpression* leaf = first->kind == Leaf ? first : (second->kind == Leaf ? second : nullptr);
    // With two leaves the first is taken as the factor and the second fails the vector test below.
    // Without a leaf this picks the first child, but the null leaf is tested first and ends the
    // call.
    MExpression* vector = leaf == first ? second : first;
    if (!leaf || !vector->vectorObject())
        return false;
    vector->vectorObject()->multiplyBy(*leaf);
    vector->vectorObject()->components().transform(cellMode(mode));
    // The vector was altered through its pointer and not through a setter, so the node has to be
    // told about the change.
    vector->markChanged();
    // For a leaf at index 0 and a vector at index 1, keep is 1, and that child takes the place of
    // the product.
    const int keep = vector == first ? 0 : 1;
    replaceByChild(keep);
    markChanged();
    return true;
}

// Each matrix or vector absorbs all later terms that match it, so the result stands at the
// position of the first. A sum of a 2x2 matrix, x, another 2x2 matrix and a 3x3 matrix becomes the
// 2x2 total, x and the 3x3 matrix. A sum left with one term is not collapsed here.
bool MExpression::addEmbeddedTerms()
{
    if (kind != Sum)
        return false;
    bool changed = false;
    for (int i = 0; i < childCount(); ++i) {
        MExpression* a = childAt(i);
        const bool isMatrix = a->kind == Matrix && a->matrix();
        if (!isMatrix && !a->vectorObject())
            continue;
        bool vectorGrew = false;
        for (int j = i + 1; j < childCount();) {
            MExpression* b = childAt(j);
            bool added = false;
            if (isMatrix && b->kind == Matrix && b->matrix() && a->matrix()->sameSize(*b->matrix())) {
                // The total is built in a separate matrix and then assigned, so the operand is not
                // overwritten while it is being read.
                MMatrix sum;
                a->matrix()->add(*b->matrix(), sum);
                *a->matrix() = sum;
                added = true;
            } else if (!isMatrix && b->kind == a->kind && b->vectorObject()) {
                a->vectorObject()->add(*b->vectorObject());
                added = vectorGrew = true;
            }
            // The index advances only when nothing was merged. After a removal the next term has
            // moved into position j and must be examined too.
            if (!added) {
                ++j;
                continue;
            }
            children.removeAt(j);
            delete b;
            a->markChanged();
            changed = true;
        }
        // Vector components are transformed once after all matching terms are in: three vectors
        // cost two additions but one transform. Matrix totals are not transformed here.
        if (vectorGrew)
            a->vectorObject()->components().transform(600);
    }
    if (changed)
        markChanged();
    return changed;
}

// ---------------------------------------------------------------- parsing

int MExpression::parseBracketedObject(const std::string& text)
{
    // The candidates are tried in a fixed order, matrix, summation, evaluation, integral, and the
    // first that reads the text completely wins. A rejected candidate is destroyed by its own
    // pointer and the node is touched only on success.
    auto table = std::make_unique<MMatrix>(text.c_str());
    if (table->isNonEmpty()) {
        setMatrix(table.release());
        return 1;
    }
    auto sum = std::make_unique<MSummation>(text.c_str());
    if (sum->isComplete()) {
        setSummation(sum.release());
        return 1;
    }
    auto bar = std::make_unique<MEvaluation>(CString(text.c_str()));
    if (bar->isComplete()) {
        setEvaluation(bar.release());
        return 1;
    }
    auto integralObject = std::make_unique<MIntegral>(text.c_str());
    if (integralObject->isComplete()) {
        setIntegral(integralObject.release());
        return 1;
    }
    // Failure empties the node and returns 0, whereas parseIntegralCall and parseVector return -1.
    clear();
    return 0;
}

int MExpression::parseIntegralCall(const std::string& text)
{
    // The arguments are read once, whatever their count: reading them again for every count
    // tried would read a nested call's arguments anew at every level, work growing
    // exponentially with the nesting.
    if (!parseFunctionArguments(Integral, text, 1, 4))
        return -1;
    // Taken before the switch because the two-argument case empties the child list. The argument
    // limits above keep it between 1 and 4, so the default case below means exactly one argument.
    const int count = childCount();
    for (MExpression* c : children)
        c->transform(605, nullptr);
    std::unique_ptr<MIntegral> object;
    switch (count) {
    case 4:
        object = std::make_unique<MIntegral>(*childAt(0), *childAt(1), *childAt(2), *childAt(3));
        break;
    case 3:
        object = std::make_unique<MIntegral>(*childAt(0), *childAt(1), *childAt(2));
        break;
    case 2: {
        // The two argument nodes are handed over rather than copied.
        object = std::make_unique<MIntegral>();
        MExpression* f = childAt(0);
        MExpression* x = childAt(1);
        // Clearing the list drops the pointers without deleting the nodes. Otherwise
        // deleteChildren in setIntegral would free the nodes that the integral now holds.
        children.clear();
        object->setIntegrand(f, x);
        break;
    }
    default:
        object = std::make_unique<MIntegral>(*childAt(0));
        break;
    }
    // Must come after the integral is built, because this deletes the children that served as
    // constructor arguments.
    setIntegral(object.release());
    return 1;
}

// The caller must have recognized the enclosing call already, as the text is cut by position
// without a check. For "det(M)", six characters long, substr(4, 1) leaves "M".
int MExpression::parseDeterminant(const std::string& text)
{
    // "det(" and the final ")" enclose the matrix text.
    auto object = std::make_unique<MMatrix>(text.substr(4, text.size() - 5).c_str());
    object->setDeterminant(true);
    // Read before release, which leaves the pointer null. On failure the node still becomes a
    // Matrix holding the empty table, and only the return value 0 tells the caller.
    const bool ok = object->isNonEmpty();
    setMatrix(object.release());
    return ok ? 1 : 0;
}

int MExpression::parseVector(const std::string& text)
{
    // The length limits come from seven leading characters and one closing character, as the
    // substr below shows. Two one-character arguments and a comma add 3, giving 11; three
    // arguments and two commas add 5, giving 13; a single character gives 9.
    const size_t length = text.size();
    // Read once for both sizes, so that nested calls are not read again at every level.
    const bool read = length >= 11 && parseArgumentList(text);
    if (read && length >= 13 && childCount() == 3) {
        auto object = std::make_unique<MExpVector3D>(*childAt(0), *childAt(1), *childAt(2));
        setVector(object.release());
        return 1;
    }
    if (read && childCount() == 2) {
        auto object = std::make_unique<MExpVector2D>(*childAt(0), *childAt(1));
        setVector(object.release());
        return 1;
    }
    // Drops arguments that were read but fit neither size, before the inner text is tried as a
    // vector variable. If that fails too, the node is left cleared and the result is -1.
    clear();
    if (length >= 9) {
        auto object = std::make_unique<MVectorVar>('X', nullptr);
        if (object->parse(CString(text.substr(7, length - 8).c_str()))) {
            // Asked before release, since the pointer is null afterwards.
            const bool attached = object->hasAttachedObject();
            setVectorVar(object.release());
            // Set after setVectorVar so that its markChanged cannot override the choice. A
            // variable with an attached object is marked as still to be normalized; a bare one
            // already counts as expanded.
            normalFormState = attached ? NotNormalized : Expanded;
            return 1;
        }
    }
    return -1;
}
