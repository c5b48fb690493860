#pragma once
// An XML document read as it streams in, node by node, without building it
// in memory: for a file too large to hold as a tree (a workbook's sheet of
// a million cells). Parsed as DocumentoXml parses (no network, no outside
// entities); a text that does not parse throws ErrorNumerado kErrorXml
// with the parser's reason and line.

#include "platform/xml/DocumentoXml.h"

#include <QString>

#include <functional>
#include <memory>

namespace brv::xml {

class LectorXml {
public:
    // Gives up to `n` bytes of the document into `destino`: how many, 0 at
    // its end. It may throw; the exception reaches the caller of siguiente().
    using Fuente = std::function<qint64(char* destino, qint64 n)>;
    explicit LectorXml(Fuente fuente);
    ~LectorXml();
    LectorXml(const LectorXml&) = delete;
    LectorXml& operator=(const LectorXml&) = delete;

    enum class Nodo { Inicio, Fin, Texto, Otro };
    // Moves to the next node; false at the end of the document.
    bool siguiente();
    Nodo nodo() const;
    // Of an element's start or end: its name without prefix.
    QString nombreLocal() const;
    // Of an element's start: an attribute by its name as written ("" when absent).
    QString atributo(const char* nombre) const;
    // Of an element's start: whether it is written empty (<c/>), so that no end follows.
    bool vacio() const;
    // Of a text (blanks and CDATA included).
    QString texto() const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

} // namespace brv::xml
