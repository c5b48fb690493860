/*
 * Wraps libxml2 trees in an owning document and light element handles, with fallo raising the
 * kErrorXml errors. A DocumentoXml frees its tree when destroyed, and the NodoXml values it hands
 * out are bare pointers into that tree, so they must not outlive it. Edits made through a handle
 * change the tree at once; texto() serialises what is there at that moment, and guardar() passes
 * those bytes to EscribirFicheroEntero. Parsing and XPath evaluation run inside a CapturaErrores
 * scope, which diverts libxml2's error reports.
 */
#include "platform/xml/DocumentoXml.h"

#include "platform/CaracteresTexto.h"
#include "platform/Errores.h"

#include <QFile>
#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace brv::xml {

namespace {

// The pointer is good only while the byte array lives and is unchanged, which is why callers keep
// the UTF-8 form in a named local.
const xmlChar* x(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

QString q(const xmlChar* t) { return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(); }

// Takes a libxml2 string and frees it.
QString qLibre(xmlChar* t)
{
    // The copy must be made before the buffer is freed.
    QString s = q(t);
    xmlFree(t);
    return s;
}

[[noreturn]] void fallo(const QString& texto) { throw ErrorNumerado(kErrorXml, texto); }

// libxml2 reports parse errors through a per-thread handler; while a parse
// runs, the first one is kept here instead of being printed.
struct CapturaErrores {
    // Copy it out before the scope ends. Captures must not nest: the destructor goes back to the
    // default handler, not to an outer capture.
    QString primero;
    CapturaErrores() { xmlSetStructuredErrorFunc(this, &CapturaErrores::recoger); }
    ~CapturaErrores() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    static void recoger(void* datos, xmlErrorPtr e)
    {
        auto* c = static_cast<CapturaErrores*>(datos);
        // A warning yields an empty text, so the slot stays free and the next real error can still
        // take it.
        if (c->primero.isEmpty())
            c->primero = MotivoErrorXml(e);
    }
};

// No network, no outside entities or DTDs loaded; blanks kept as they are.
constexpr int kOpcionesLectura = XML_PARSE_NONET;

xmlNsPtr buscarEspacio(xmlNodePtr nodo, const QString& prefijo)
{
    const QByteArray p = prefijo.toUtf8();
    // The search climbs from the node through its ancestors. Finding nothing is an error for a
    // named prefix, but for the empty one it just means that no default namespace is in scope.
    xmlNsPtr ns = xmlSearchNs(nodo->doc, nodo, prefijo.isEmpty() ? nullptr : x(p));
    if (!ns && !prefijo.isEmpty())
        fallo(QStringLiteral("El prefijo «%1» no está declarado.").arg(prefijo));
    return ns;
}

// Walks n and its following siblings, each element before its descendants, which gives document
// order. With soloPrimero the list must come in empty, because a non-empty list is what tells
// every outer level of the recursion to stop.
void recogerPorNombre(xmlNodePtr n, const QByteArray& nombre, QList<NodoXml>& salida, bool soloPrimero)
{
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(c->name, x(nombre))) {
            salida.append(NodoXml(c));
            if (soloPrimero)
                return;
        }
        recogerPorNombre(c->children, nombre, salida, soloPrimero);
        if (soloPrimero && !salida.isEmpty())
            return;
    }
}

} // namespace

QString MotivoErrorXml(const _xmlError* e)
{
    // Callers read the empty text as "no error worth telling".
    if (!e || e->level < XML_ERR_ERROR)
        return QString();
    QString motivo = QString::fromUtf8(e->message ? e->message : "").trimmed();
    if (e->line > 0)
        motivo += QStringLiteral(" (línea %1)").arg(e->line);
    return motivo;
}

void IniciarXml()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // repeated calls cost almost nothing.
    static const bool iniciado = [] {
        xmlInitParser();
        return true;
    }();
    (void)iniciado;
}

// ---------------------------------------------------------------- NodoXml

NodoXml NodoXml::anadir(const QString& nombre)
{
    const qsizetype dosPuntos = nombre.indexOf(QLatin1Char(':'));
    xmlNsPtr ns = nullptr;
    QString local = nombre;
    // For "ds:Signature" the colon is at 2, so the prefix is "ds" and the local name "Signature".
    // A colon at 0 does not count as a prefix separator.
    if (dosPuntos > 0) {
        ns = buscarEspacio(nodo_, nombre.left(dosPuntos));
        local = nombre.mid(dosPuntos + 1);
    } else {
        ns = buscarEspacio(nodo_, QString());
    }
    const QByteArray n = local.toUtf8();
    // The content is left null here because libxml2 would read entities in it; text goes in
    // through ponerTexto instead.
    xmlNodePtr hijo = xmlNewDocNode(nodo_->doc, ns, x(n), nullptr);
    xmlAddChild(nodo_, hijo);
    return NodoXml(hijo);
}

NodoXml NodoXml::anadir(const QString& nombre, const QString& texto)
{
    NodoXml hijo = anadir(nombre);
    hijo.ponerTexto(texto);
    return hijo;
}

void NodoXml::declararEspacio(const QString& prefijo, const QString& uri)
{
    const QByteArray u = uri.toUtf8();
    const QByteArray p = prefijo.toUtf8();
    // libxml2 returns null when this element already declares the prefix, so a second declaration
    // throws and the first one stays.
    if (!xmlNewNs(nodo_, x(u), prefijo.isEmpty() ? nullptr : x(p)))
        fallo(QStringLiteral("No se puede declarar el prefijo «%1».").arg(prefijo));
}

void NodoXml::atributo(const QString& nombre, const QString& valor)
{
    // Checked before the element is touched, so a refused value leaves any earlier attribute as it
    // was.
    if (CaracterNoValido(valor, true) >= 0)
        throw TextoXmlNoValido(nombre);
    const QByteArray v = valor.toUtf8();
    const qsizetype dosPuntos = nombre.indexOf(QLatin1Char(':'));
    // Unlike an element name in anadir, a bare attribute name does not take the default namespace,
    // so no lookup is made for it. Setting an attribute that exists replaces its value.
    if (dosPuntos > 0) {
        xmlNsPtr ns = buscarEspacio(nodo_, nombre.left(dosPuntos));
        const QByteArray n = nombre.mid(dosPuntos + 1).toUtf8();
        xmlSetNsProp(nodo_, ns, x(n), x(v));
    } else {
        const QByteArray n = nombre.toUtf8();
        xmlSetProp(nodo_, x(n), x(v));
    }
}

QString NodoXml::atributo(const QString& nombre) const
{
    const QByteArray n = nombre.toUtf8();
    return qLibre(xmlGetNoNsProp(nodo_, x(n)));
}

QString NodoXml::atributo(const QString& nombre, const QString& uriEspacio) const
{
    const QByteArray n = nombre.toUtf8();
    const QByteArray u = uriEspacio.toUtf8();
    return nodo_ ? qLibre(xmlGetNsProp(nodo_, x(n), x(u))) : QString();
}

void NodoXml::ponerTexto(const QString& texto)
{
    // xmlNodeSetContent would read entities in the text; a text node keeps
    // it literal and is escaped when written.
    xmlNodeSetContent(nodo_, nullptr);
    // The old content is already gone at this point, so a refused text leaves the element empty.
    if (CaracterNoValido(texto, true) >= 0)
        throw TextoXmlNoValido(nombreLocal());
    const QByteArray t = texto.toUtf8();
    // An empty text adds no node at all, leaving the element without children. The length is in
    // UTF-8 bytes, not characters.
    if (!t.isEmpty())
        xmlAddChild(nodo_, xmlNewDocTextLen(nodo_->doc, x(t), int(t.size())));
}

void NodoXml::quitar()
{
    if (!nodo_)
        return;
    // Freeing does not detach the node, so it must be unlinked first or its parent and siblings
    // would point at freed memory. Other handles to this element or its descendants dangle
    // afterwards.
    xmlUnlinkNode(nodo_);
    xmlFreeNode(nodo_);
    nodo_ = nullptr;
}

QString NodoXml::nombreLocal() const { return nodo_ ? q(nodo_->name) : QString(); }

QString NodoXml::uriEspacio() const { return nodo_ && nodo_->ns ? q(nodo_->ns->href) : QString(); }

QString NodoXml::texto() const { return nodo_ ? qLibre(xmlNodeGetContent(nodo_)) : QString(); }

QList<NodoXml> NodoXml::hijos() const
{
    QList<NodoXml> r;
    if (nodo_)
        for (xmlNodePtr c = nodo_->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                r.append(NodoXml(c));
    return r;
}

NodoXml NodoXml::hijo(const QString& nombreLocal) const
{
    if (!nodo_)
        return NodoXml();
    const QByteArray n = nombreLocal.toUtf8();
    // Only direct children are looked at, and the name is compared without its prefix: "T:Salida"
    // and "Salida" both match "Salida".
    for (xmlNodePtr c = nodo_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, x(n)))
            return NodoXml(c);
    return NodoXml();
}

QList<NodoXml> NodoXml::hijos(const QString& nombreLocal) const
{
    QList<NodoXml> r;
    if (!nodo_)
        return r;
    const QByteArray n = nombreLocal.toUtf8();
    for (xmlNodePtr c = nodo_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, x(n)))
            r.append(NodoXml(c));
    return r;
}

NodoXml NodoXml::unico(const QString& nombresLocales) const
{
    NodoXml n = *this;
    // Empty steps are skipped, so "/Salida//Estado" equals "Salida/Estado", and an empty path
    // gives this element itself.
    for (const QString& paso : nombresLocales.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QList<NodoXml> r = n.hijos(paso);
        if (r.size() != 1)
            return NodoXml();
        n = r.front();
    }
    return n;
}

NodoXml NodoXml::ruta(const QString& nombresLocales) const
{
    NodoXml n = *this;
    for (const QString& paso : nombresLocales.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        n = n.hijo(paso);
        if (!n)
            break;
    }
    return n;
}

NodoXml NodoXml::padre() const
{
    // The parent of the root is the document node, not an element, so the root gives a null
    // handle.
    return nodo_ && nodo_->parent && nodo_->parent->type == XML_ELEMENT_NODE ? NodoXml(nodo_->parent) : NodoXml();
}

// ----------------------------------------------------------- DocumentoXml

DocumentoXml::DocumentoXml() : doc_((IniciarXml(), xmlNewDoc(BAD_CAST "1.0"))) {}

DocumentoXml::~DocumentoXml()
{
    if (doc_)
        xmlFreeDoc(doc_);
}

// The tree itself does not move, so handles taken from the old object stay valid under the new
// owner.
DocumentoXml::DocumentoXml(DocumentoXml&& o) noexcept : doc_(o.doc_) { o.doc_ = nullptr; }

DocumentoXml& DocumentoXml::operator=(DocumentoXml&& o) noexcept
{
    if (this != &o) {
        // Handles into the tree held until now die here.
        if (doc_)
            xmlFreeDoc(doc_);
        doc_ = o.doc_;
        o.doc_ = nullptr;
    }
    return *this;
}

DocumentoXml DocumentoXml::Nuevo(const QString& nombre, const QString& uri, const QString& prefijo)
{
    DocumentoXml d;
    const QByteArray n = nombre.toUtf8();
    xmlNodePtr raiz = xmlNewDocNode(d.doc_, nullptr, x(n), nullptr);
    xmlDocSetRootElement(d.doc_, raiz);
    if (!uri.isEmpty()) {
        NodoXml(raiz).declararEspacio(prefijo, uri);
        // The root is new and has just one declaration, so nsDef is the one made above. Declaring
        // a namespace does not put the element in it; this does.
        xmlSetNs(raiz, raiz->nsDef);
    }
    return d;
}

DocumentoXml DocumentoXml::Cargar(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        fallo(QStringLiteral("No se puede leer el fichero XML '%1': %2").arg(ruta, f.errorString()));
    // The parser's reason is caught to be thrown again with the path in front. The open failure
    // above stays outside, as it already names the file.
    try {
        return DesdeTexto(f.readAll());
    } catch (const ErrorNumerado& e) {
        fallo(QStringLiteral("El fichero '%1' no es un XML válido: %2").arg(ruta, e.descripcion()));
    }
}

DocumentoXml DocumentoXml::DesdeTexto(const QByteArray& texto)
{
    IniciarXml();
    if (texto.trimmed().isEmpty())
        fallo(QStringLiteral("El documento XML está vacío."));
    xmlDocPtr doc = nullptr;
    QString motivo;
    {
        CapturaErrores captura;
        doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, kOpcionesLectura);
        // The reason is copied out because the capture ends with this block, before any exception
        // is thrown.
        motivo = captura.primero;
    }
    // A tree without a root counts as a failure too, and is freed by hand because no DocumentoXml
    // owns it yet.
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        fallo(motivo.isEmpty() ? QStringLiteral("El documento XML está vacío.") : motivo);
    }
    return DocumentoXml(doc);
}

NodoXml DocumentoXml::raiz() const { return NodoXml(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

QList<NodoXml> DocumentoXml::seleccionar(const QString& xpath, const QList<QPair<QString, QString>>& espacios) const
{
    QList<NodoXml> r;
    // The smart pointer frees the context on the throwing paths as well.
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc_), xmlXPathFreeContext);
    if (!ctx)
        fallo(QStringLiteral("No se puede evaluar la expresión XPath."));
    for (const auto& [prefijo, uri] : espacios) {
        const QByteArray p = prefijo.toUtf8();
        const QByteArray u = uri.toUtf8();
        xmlXPathRegisterNs(ctx.get(), x(p), x(u));
    }
    const QByteArray e = xpath.toUtf8();
    xmlXPathObjectPtr res = nullptr;
    {
        // Keeps libxml2 from printing its message for a bad expression; the captured text is not
        // used.
        CapturaErrores captura;
        res = xmlXPathEvalExpression(x(e), ctx.get());
    }
    if (!res)
        fallo(QStringLiteral("La expresión XPath «%1» no es válida.").arg(xpath));
    // Results of other kinds, such as the number from count(), give an empty list, and attributes
    // or text nodes in a set are dropped.
    if (res->type == XPATH_NODESET && res->nodesetval)
        for (int i = 0; i < res->nodesetval->nodeNr; ++i)
            if (res->nodesetval->nodeTab[i]->type == XML_ELEMENT_NODE)
                r.append(NodoXml(res->nodesetval->nodeTab[i]));
    // Frees the result and its node set but not the elements, which belong to the document.
    xmlXPathFreeObject(res);
    return r;
}

QList<NodoXml> DocumentoXml::porNombreLocal(const QString& nombreLocal) const
{
    QList<NodoXml> r;
    if (doc_)
        recogerPorNombre(xmlDocGetRootElement(doc_), nombreLocal.toUtf8(), r, false);
    return r;
}

NodoXml DocumentoXml::primeroPorNombreLocal(const QString& nombreLocal) const
{
    QList<NodoXml> r;
    if (doc_)
        recogerPorNombre(xmlDocGetRootElement(doc_), nombreLocal.toUtf8(), r, true);
    return r.isEmpty() ? NodoXml() : r.first();
}

QByteArray DocumentoXml::texto() const
{
    xmlChar* buf = nullptr;
    int largo = 0;
    // The final 0 turns formatting off, so no blanks are added between elements.
    xmlDocDumpFormatMemoryEnc(doc_, &buf, &largo, "UTF-8", 0);
    if (!buf)
        fallo(QStringLiteral("No se puede escribir el documento XML."));
    QByteArray r(reinterpret_cast<const char*>(buf), largo);
    xmlFree(buf);
    return r;
}

void DocumentoXml::guardar(const QString& ruta) const
{
    if (!EscribirFicheroEntero(ruta, texto()))
        fallo(QStringLiteral("No se puede guardar el fichero XML '%1'.").arg(ruta));
}

QByteArray SangrarXml(const QByteArray& texto)
{
    IniciarXml();
    xmlDocPtr doc = nullptr;
    {
        CapturaErrores captura;
        // Blank text nodes are dropped because libxml2 does not indent inside an element that
        // holds text, so the old spacing would block the new.
        doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, kOpcionesLectura | XML_PARSE_NOBLANKS);
    }
    if (!doc)
        return texto;
    xmlChar* buf = nullptr;
    int largo = 0;
    // The indent switch is libxml2 state outside this document, so its earlier value is put back
    // after the dump.
    const int antes = xmlIndentTreeOutput;
    xmlIndentTreeOutput = 1;
    xmlDocDumpFormatMemoryEnc(doc, &buf, &largo, "UTF-8", 1);
    xmlIndentTreeOutput = antes;
    xmlFreeDoc(doc);
    if (!buf)
        return texto;
    QByteArray r(reinterpret_cast<const char*>(buf), largo);
    xmlFree(buf);
    return r;
}

bool EscribirFicheroEntero(const QString& ruta, const QByteArray& datos)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write abandons the temporary file; the target changes only at commit.
    if (f.write(datos) != datos.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace brv::xml
