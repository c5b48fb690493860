/*
 * Keeps a whole package in memory between opening and saving. Abrir reads the entries, parses the
 * main part and gathers, for each paragraph with text, its text nodes and a working copy of their
 * texts. Reemplazar searches and edits those copies, then writes the changed ones back into the
 * nodes, so the parsed document carries the result; TextoPrincipal and Guardar serialise it from
 * there. Several replacements may precede one save, each working on the texts the last one left.
 */
#include "platform/office/DocumentoWord.h"

#include "platform/CaracteresTexto.h"
#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace brv {

namespace {

constexpr int kErrorFichero = 75; // path or file access error, as the file routines report it

const QString kPrincipalHabitual = QStringLiteral("word/document.xml");

[[noreturn]] void fallo(const QString& texto) { throw ErrorNumerado(kErrorFichero, texto); }

// The main text's part, as the package's relationships name it.
QString partePrincipal(const QString& ruta, const QStringList& entradas)
{
    const QString relaciones = QStringLiteral("_rels/.rels");
    if (!entradas.contains(relaciones))
        return kPrincipalHabitual;
    const xml::DocumentoXml rels = xml::DocumentoXml::DesdeTexto(zip::LeerEntradaZip(ruta, relaciones));
    // Matching only the end of the type accepts both its transitional and its strict form.
    for (const xml::NodoXml& r : rels.porNombreLocal(QStringLiteral("Relationship")))
        if (r.atributo(QStringLiteral("Type")).endsWith(QLatin1String("/officeDocument"))) {
            QString destino = r.atributo(QStringLiteral("Target"));
            // Archive names have no leading slash: "/word/document.xml" must become
            // "word/document.xml" to be found among the entries.
            while (destino.startsWith(QLatin1Char('/')))
                destino.remove(0, 1);
            return destino;
        }
    return kPrincipalHabitual;
}

// The text elements of a paragraph in document order, leaving out those of
// the paragraphs it holds (a text box), which are paragraphs of their own.
void textosDe(const xml::NodoXml& nodo, std::vector<xml::NodoXml>& salida)
{
    for (const xml::NodoXml& h : nodo.hijos()) {
        const QString nombre = h.nombreLocal();
        if (nombre == QLatin1String("t"))
            salida.push_back(h);
        else if (nombre != QLatin1String("p"))
            textosDe(h, salida);
    }
}

// nodos and textos run in parallel: textos[i] is the text of nodos[i], so both must keep the same
// length.
struct Parrafo {
    std::vector<xml::NodoXml> nodos;
    std::vector<QString> textos; // each node's text, as it stands now
    QString entero() const
    {
        QString t;
        for (const QString& s : textos)
            t += s;
        return t;
    }
};

} // namespace

// entradas[i] and bytes[i] belong together, so neither list may gain or lose an element alone. The
// nodes in parrafos stand for elements of documento: writing to them changes what documento
// serialises.
struct DocumentoWord::Datos {
    QString ruta;
    QStringList entradas;                  // in archive order
    std::vector<QByteArray> bytes;         // of each entry; the main text's is rebuilt on saving
    QString principal;
    xml::DocumentoXml documento;
    std::vector<Parrafo> parrafos;
};

// These members are defined here because unique_ptr needs the complete Datos, which the header
// only declares. A moved-from object holds a null d_, so its other methods must not be called.
DocumentoWord::DocumentoWord(std::unique_ptr<Datos> d) : d_(std::move(d)) {}
DocumentoWord::DocumentoWord(DocumentoWord&&) noexcept = default;
DocumentoWord& DocumentoWord::operator=(DocumentoWord&&) noexcept = default;
DocumentoWord::~DocumentoWord() = default;

DocumentoWord DocumentoWord::Abrir(const QString& ruta, const QString& nombreDado)
{
    auto d = std::make_unique<Datos>();
    d->ruta = ruta;
    const QString nombre = nombreDado.isEmpty() ? QFileInfo(ruta).fileName() : nombreDado;
    if (!QFileInfo(ruta).isFile())
        fallo(QStringLiteral("No existe el documento %1.").arg(nombreDado.isEmpty() ? ruta : nombre));
    try {
        d->entradas = zip::EntradasZip(ruta);
    } catch (const ErrorNumerado&) {
        fallo(QStringLiteral("El fichero «%1» no es un documento de Word (.docx).").arg(nombre));
    }
    d->principal = partePrincipal(ruta, d->entradas);
    if (!d->entradas.contains(d->principal))
        fallo(QStringLiteral("El fichero «%1» no es un documento de Word (.docx): le falta su texto.").arg(nombre));
    // Folder entries get empty bytes instead of being skipped, which would shift the index shared
    // with entradas.
    for (const QString& e : std::as_const(d->entradas))
        d->bytes.push_back(e.endsWith(QLatin1Char('/')) ? QByteArray() : zip::LeerEntradaZip(ruta, e));
    try {
        d->documento = xml::DocumentoXml::DesdeTexto(d->bytes[size_t(d->entradas.indexOf(d->principal))]);
    } catch (const ErrorNumerado& e) {
        fallo(QStringLiteral("El texto del documento «%1» está dañado: %2").arg(nombre, e.descripcion()));
    }
    for (const xml::NodoXml& p : d->documento.porNombreLocal(QStringLiteral("p"))) {
        Parrafo parrafo;
        textosDe(p, parrafo.nodos);
        // A paragraph without text nodes can hold no match, so it is not kept.
        if (parrafo.nodos.empty())
            continue;
        for (const xml::NodoXml& t : parrafo.nodos)
            parrafo.textos.push_back(t.texto());
        d->parrafos.push_back(std::move(parrafo));
    }
    return DocumentoWord(std::move(d));
}

int DocumentoWord::Reemplazar(const QString& buscar, const QString& poner)
{
    if (buscar.isEmpty())
        return 0;
    // Checked before the loop, so a refused text leaves the paragraphs unchanged.
    if (CaracterNoValido(poner, true) >= 0)
        throw xml::TextoXmlNoValido(buscar);
    int cuantos = 0;
    for (Parrafo& p : d_->parrafos) {
        QString entero = p.entero();
        qsizetype desde = 0;
        std::vector<bool> cambiado(p.nodos.size(), false);
        for (;;) {
            const qsizetype pos = entero.indexOf(buscar, desde, Qt::CaseInsensitive);
            if (pos < 0)
                break;
            const qsizetype fin = pos + buscar.size();
            // The run where the found text begins takes the new text; the
            // runs it goes on into lose their part of it.
            qsizetype inicio = 0;
            bool puesto = false;
            // Offsets count in the joined text. With runs "Ho" and "la mundo", replacing "hola" by
            // "Adiós" gives pos 0 and fin 4. The first run has a = 0, b = 2 and becomes "Adiós";
            // the second starts at 2, also has a = 0, b = 2, and becomes " mundo". The search then
            // resumes at 5.
            for (size_t i = 0; i < p.textos.size() && inicio < fin; ++i) {
                QString& t = p.textos[i];
                const qsizetype largo = t.size();
                // a and b bound the found part within this run; an empty run, or one outside the
                // match, gives b <= a and is left alone.
                const qsizetype a = std::max(pos, inicio) - inicio;
                const qsizetype b = std::min(fin, inicio + largo) - inicio;
                if (b > a) {
                    t = t.left(a) + (puesto ? QString() : poner) + t.mid(b);
                    puesto = true;
                    cambiado[i] = true;
                }
                // Advances by the length before the edit, because pos and fin refer to the text as
                // it was when searched.
                inicio += largo;
            }
            ++cuantos;
            entero = p.entero();
            // Resuming after the new text keeps a replacement that contains the sought text, such
            // as "a" by "aa", from being found again without end.
            desde = pos + poner.size();
        }
        // Nodes are written once per paragraph, after its last match, and unchanged runs are not
        // touched.
        for (size_t i = 0; i < p.nodos.size(); ++i)
            if (cambiado[i]) {
                p.nodos[i].ponerTexto(p.textos[i]);
                // Blanks at either end of the run are text, not layout.
                p.nodos[i].atributo(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            }
    }
    return cuantos;
}

QByteArray DocumentoWord::TextoPrincipal() const { return d_->documento.texto(); }

void DocumentoWord::Guardar()
{
    const QString nombre = QFileInfo(d_->ruta).fileName();
    QTemporaryDir partes;
    if (!partes.isValid())
        fallo(QStringLiteral("No se puede crear una carpeta temporal para guardar el documento %1.").arg(nombre));
    std::vector<zip::Entrada> entradas;
    for (qsizetype i = 0; i < d_->entradas.size(); ++i) {
        const QString& entrada = d_->entradas[i];
        // Folder entries are not written back; the parts carry their folders in their own names.
        if (entrada.endsWith(QLatin1Char('/')))
            continue;
        const QByteArray datos = entrada == d_->principal ? d_->documento.texto() : d_->bytes[size_t(i)];
        const QString fichero = partes.filePath(QStringLiteral("parte%1").arg(i));
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            fallo(QStringLiteral("No se puede guardar el documento %1.").arg(nombre));
        f.close();
        entradas.push_back({entrada, fichero});
    }
    // The document is replaced only by a whole new one.
    const QString nuevo = d_->ruta + QStringLiteral(".guardando");
    // The new package is built beside the old one, so when packing fails the document at its own
    // path has not been touched.
    try {
        zip::CrearZip(nuevo, entradas);
    } catch (const ErrorNumerado& e) {
        fallo(QStringLiteral("No se puede guardar el documento %1: %2").arg(nombre, e.descripcion()));
    }
    QFile::remove(d_->ruta);
    if (!QFile::rename(nuevo, d_->ruta)) {
        QFile::remove(nuevo);
        fallo(QStringLiteral("No se puede guardar el documento %1.").arg(nombre));
    }
}

} // namespace brv
