#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>

class MPrintable;

// A picture sent to the online classroom: the compact SVG of a printable, gzipped, named by
// the signature of the compressed bytes. Equal drawings give equal bytes at every step, so
// equal pictures share one hash. Never changes after construction; safe to build on a
// worker thread.
class MNimbraImage : public QObject
{
    Q_OBJECT
public:
    explicit MNimbraImage(MPrintable& printable);
    ~MNimbraImage() override;

    QByteArray hash;       // 32 bytes: nimbraSignature of gzippedSvg
    QByteArray gzippedSvg; // the upload body; empty when compression failed
    QByteArray svg;        // the compact SVG document, UTF-8
};
