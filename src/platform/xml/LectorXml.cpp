/*
 * Adapts a caller's byte source to libxml2's pull reader. Each siguiente() makes the parser ask
 * leer() for bytes when it needs them, then records the type of the node reached; the other
 * getters query the reader about that same node, so they mean something only after siguiente() has
 * returned true. Exceptions cannot cross the C library, so the callbacks park failures in Datos
 * and siguiente() throws them once control is back in C++.
 */
#include "platform/xml/LectorXml.h"

#include <libxml/xmlreader.h>

#include <exception>

namespace brv::xml {

struct LectorXml::Datos {
    Fuente fuente;
    xmlTextReaderPtr lector = nullptr;
    std::exception_ptr falloFuente; // what the source threw, given back to the caller
    QString primerError;
    int tipo = 0;

    static int leer(void* contexto, char* destino, int n)
    {
        auto* d = static_cast<Datos*>(contexto);
        try {
            return int(d->fuente(destino, n));
        } catch (...) {
            d->falloFuente = std::current_exception();
            // A negative count tells libxml2 that the read failed, which ends the parse.
            return -1;
        }
    }
    static void error(void* contexto, xmlErrorPtr e)
    {
        auto* d = static_cast<Datos*>(contexto);
        // Later errors are often consequences of the first, so only the first is kept.
        if (d->primerError.isEmpty())
            d->primerError = MotivoErrorXml(e);
    }
};

LectorXml::LectorXml(Fuente fuente) : d_(std::make_unique<Datos>())
{
    IniciarXml();
    d_->fuente = std::move(fuente);
    // No network, no outside entities or DTDs loaded; blanks kept as they are.
    d_->lector = xmlReaderForIO(&Datos::leer, nullptr, d_.get(), nullptr, nullptr, XML_PARSE_NONET);
    if (!d_->lector)
        throw ErrorNumerado(kErrorXml, QStringLiteral("No se puede empezar a leer el documento XML."));
    xmlTextReaderSetStructuredErrorHandler(d_->lector, &Datos::error, d_.get());
}

LectorXml::~LectorXml()
{
    if (d_->lector)
        xmlFreeTextReader(d_->lector);
}

bool LectorXml::siguiente()
{
    const int r = xmlTextReaderRead(d_->lector);
    // Looked at before r: a failed source also makes the parse fail, and the caller would
    // otherwise get an XML error in place of the real cause.
    if (d_->falloFuente)
        std::rethrow_exception(d_->falloFuente);
    if (r < 0)
        throw ErrorNumerado(kErrorXml, d_->primerError.isEmpty() ? QStringLiteral("El documento XML no es válido.")
                                                                 : d_->primerError);
    // At the end the type becomes 0, which nodo() reports as Otro.
    d_->tipo = r == 1 ? xmlTextReaderNodeType(d_->lector) : 0;
    return r == 1;
}

LectorXml::Nodo LectorXml::nodo() const
{
    switch (d_->tipo) {
    case XML_READER_TYPE_ELEMENT: return Nodo::Inicio;
    case XML_READER_TYPE_END_ELEMENT: return Nodo::Fin;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return Nodo::Texto;
    default: return Nodo::Otro;
    }
}

QString LectorXml::nombreLocal() const
{
    const xmlChar* n = xmlTextReaderConstLocalName(d_->lector);
    return n ? QString::fromUtf8(reinterpret_cast<const char*>(n)) : QString();
}

QString LectorXml::atributo(const char* nombre) const
{
    // Unlike the name and value getters, this returns a copy the caller owns, hence the xmlFree
    // below.
    xmlChar* v = xmlTextReaderGetAttribute(d_->lector, reinterpret_cast<const xmlChar*>(nombre));
    if (!v)
        return QString();
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

bool LectorXml::vacio() const { return xmlTextReaderIsEmptyElement(d_->lector) == 1; }

QString LectorXml::texto() const
{
    const xmlChar* v = xmlTextReaderConstValue(d_->lector);
    return v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
}

} // namespace brv::xml
