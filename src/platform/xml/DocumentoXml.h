#pragma once
// XML documents on libxml2: the one layer that every writer and reader of
// XML files goes through (TicketBAI records and their answers, LROE
// batches, Facturae invoices).
//
// Building: a new document gets a root element, usually in a namespace with
// a prefix ("T:TicketBai"); children are added by name and hold text that
// libxml2 escapes when it writes, so a name or description with "&", "<" or
// quotes never breaks the file; a text the file cannot hold whole is refused
// (TextoXmlNoValido). Under a prefixed root, children named
// without a prefix have no namespace, as the tax formats want (their inner
// elements are unqualified).
//
// Loading: a file or a text is parsed without network access and without
// expanding outside entities; a document that does not parse throws
// ErrorNumerado kErrorXml whose text gives the parser's reason and line.
//
// Reading: XPath 1.0 with the prefixes the caller names, or every element
// of a local name whatever its namespace (answers of the tax offices come
// with varying prefixes).
//
// Saving: UTF-8, with the XML declaration, byte for byte as built (a signed
// document must keep its exact text); the file is written under a temporary
// name and renamed into place, so a reader never sees half a file. Indenting
// is for display only.

#include "platform/Errores.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlError;
struct _xmlNode;

namespace brv::xml {

// The error number of every failure of this layer.
inline constexpr int kErrorXml = 4001;

// A text that an XML file cannot hold whole (CaracterNoValido,
// platform/CaracteresTexto.h: a control character other than tab, line feed
// and carriage return, which would make the file malformed; a NUL, which
// would cut it; U+FFFE, U+FFFF or half a surrogate pair), refused when it is
// set as an element's text or an attribute, naming that element or
// attribute. The element keeps no text then.
class TextoXmlNoValido : public ErrorNumerado {
public:
    explicit TextoXmlNoValido(const QString& nombre)
        : ErrorNumerado(kErrorXml, QStringLiteral("El texto de «%1» tiene un carácter que no se puede escribir en el "
                                                  "fichero XML.")
                                       .arg(nombre)),
          nombre_(nombre)
    {
    }
    const QString& nombre() const { return nombre_; }

private:
    QString nombre_;
};

// An element of a document. A light handle: it stays valid while its
// document lives and the element is not removed; a null handle (no element)
// is false.
class NodoXml {
public:
    NodoXml() = default;
    explicit NodoXml(_xmlNode* nodo) : nodo_(nodo) {}
    explicit operator bool() const { return nodo_ != nullptr; }
    _xmlNode* nativo() const { return nodo_; }

    // Adds a child element. A name means what it would mean written in the
    // text at that place: "ds:Signature" the namespace of a prefix declared
    // here or above, a bare name the default namespace in scope, or none.
    NodoXml anadir(const QString& nombre);
    // The same, holding the text (escaped on writing).
    NodoXml anadir(const QString& nombre, const QString& texto);
    // Declares a namespace prefix on this element (an empty prefix declares
    // the default namespace).
    void declararEspacio(const QString& prefijo, const QString& uri);
    // Sets an attribute ("Id", or "xsi:schemaLocation" with a declared prefix).
    void atributo(const QString& nombre, const QString& valor);
    // The value of an attribute without namespace; "" when absent.
    QString atributo(const QString& nombre) const;
    // The value of an attribute in a namespace, whatever its prefix ("r:id"
    // of the relationships namespace); "" when absent.
    QString atributo(const QString& nombre, const QString& uriEspacio) const;
    // Replaces the element's content by the text.
    void ponerTexto(const QString& texto);
    // Removes the element and everything below it from its document; the
    // handle is null afterwards.
    void quitar();

    QString nombreLocal() const;
    QString uriEspacio() const;
    // The text of the element and of all its descendants.
    QString texto() const;
    // The child elements, in order.
    QList<NodoXml> hijos() const;
    // The first child element of that local name; null when none.
    NodoXml hijo(const QString& nombreLocal) const;
    // Every child element of that local name, in order.
    QList<NodoXml> hijos(const QString& nombreLocal) const;
    // Follows a path of local names separated by "/" ("Salida/Estado"),
    // each step the only child element of its name; null when a step is
    // missing or named more than once (an answer that names a value twice
    // does not say which holds).
    NodoXml unico(const QString& nombresLocales) const;
    // Follows a path of local names separated by "/" ("Salida/Estado") from
    // this element; null when a step is missing.
    NodoXml ruta(const QString& nombresLocales) const;
    NodoXml padre() const;

private:
    _xmlNode* nodo_ = nullptr;
};

class DocumentoXml {
public:
    DocumentoXml();  // an empty document (no root)
    ~DocumentoXml();
    DocumentoXml(DocumentoXml&&) noexcept;
    DocumentoXml& operator=(DocumentoXml&&) noexcept;
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;

    // A new document whose root is `nombre`; with a namespace when `uri` is
    // given, under `prefijo` ("" makes it the default namespace).
    static DocumentoXml Nuevo(const QString& nombre, const QString& uri = QString(), const QString& prefijo = QString());
    // Parses a file or a text. Throws kErrorXml with the parser's reason.
    static DocumentoXml Cargar(const QString& ruta);
    static DocumentoXml DesdeTexto(const QByteArray& texto);

    NodoXml raiz() const;

    // XPath 1.0 from the root; `espacios` binds the prefixes the expression
    // uses. An expression that does not compile throws kErrorXml; one that
    // matches nothing gives an empty list. Only elements are returned.
    QList<NodoXml> seleccionar(const QString& xpath, const QList<QPair<QString, QString>>& espacios = {}) const;
    // Every element of that local name, in document order, whatever its namespace.
    QList<NodoXml> porNombreLocal(const QString& nombreLocal) const;
    // The first of them; null when none.
    NodoXml primeroPorNombreLocal(const QString& nombreLocal) const;

    // The document as UTF-8 text with its declaration, as built.
    QByteArray texto() const;
    // Writes texto() to the file (temporary name, then renamed). Throws
    // kErrorXml when the file cannot be written.
    void guardar(const QString& ruta) const;

    // The libxml2 document, for the signing layer; owned by this object.
    _xmlDoc* nativo() const { return doc_; }

private:
    explicit DocumentoXml(_xmlDoc* doc) : doc_(doc) {}
    _xmlDoc* doc_ = nullptr;
};

// Starts libxml2 once for the process; every entry point of this layer
// calls it, and so does the signing layer before it touches a document.
void IniciarXml();

// What the user is told of a parse error libxml2 reports: its reason and
// line; empty for a warning (below an error), which stops nothing.
QString MotivoErrorXml(const _xmlError* error);

// The XML text indented two blanks a level, for showing it to a person;
// a text that does not parse is given back unchanged.
QByteArray SangrarXml(const QByteArray& texto);

// Writes bytes to a file under a temporary name in the same folder, then
// renames it into place: the file is either whole or as it was. False when
// it cannot be written.
bool EscribirFicheroEntero(const QString& ruta, const QByteArray& datos);

} // namespace brv::xml
