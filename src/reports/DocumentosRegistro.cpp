/*
 * Fills a Word template with the company's and a record's data and turns it into a PDF, and keeps
 * the folders, file names and template list this needs. Generar drives the run: it copies the
 * template, opens the copy in AplicacionWord, replaces the company's marks and then the record's,
 * saves, and converts the saved file. The caller sets tabla, codigo and carpetas beforehand, the
 * folders coming from CrearCarpetasDocumentos. Helpers that prepare folders or add templates
 * throw, while Generar turns a failed step into a reason in its result.
 */
#include "reports/DocumentosRegistro.h"

#include "core/ModClaves.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFicheros.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/xml/DocumentoXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brv {

namespace {

// The number carried by each error thrown from here; the text tells the cases apart.
constexpr int kErrorFichero = 75;

// These names serve as table names and as folder names, and TablaConDocumentos compares them with
// exact case.
const QString kClientes = QStringLiteral("Clientes");
const QString kProveedores = QStringLiteral("Proveedores");
const QString kEmpleados = QStringLiteral("Empleados");
const QString kDatosEmpresa = QStringLiteral("Datos Empresa");

// Columns that hold a password's or a clock code's stored (one-way) form:
// never put into a document that may be printed or mailed.
bool ColumnaSecreta(const QString& tabla, const QString& campo)
{
    // Names are compared without regard to case, as placeholders are, so a column spelled with
    // other capitals is still held back.
    if (tabla.compare(kDatosEmpresa, Qt::CaseInsensitive) == 0)
        return campo.compare(QStringLiteral("Contraseña"), Qt::CaseInsensitive) == 0;
    if (tabla.compare(kEmpleados, Qt::CaseInsensitive) == 0)
        return campo.compare(QStringLiteral("Contrados"), Qt::CaseInsensitive) == 0
               || campo.compare(QStringLiteral("Contra"), Qt::CaseInsensitive) == 0;
    return false;
}

QString descripcion(const std::exception& e)
{
    return DescripcionError(e);
}

// The record's code as the number the table keys it by; nothing for a text
// that is no whole number.
std::optional<qint32> codigoNumerico(const QString& codigo)
{
    // Blanks around the number are accepted, so " 12 " gives 12; an empty text, "12a" or a number
    // beyond 32 bits gives nothing.
    bool ok = false;
    const qint32 n = codigo.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

// The working copy goes once the run is over, whatever its end.
struct BorrarAlSalir {
    QString ruta;
    ~BorrarAlSalir()
    {
        if (!ruta.isEmpty())
            QFile::remove(ruta);
    }
};

} // namespace

bool TablaConDocumentos(const QString& tabla)
{
    // MarcadoresRegistro puts the table name into its SQL text, so this list also bounds which
    // tables can be read there.
    return tabla == kClientes || tabla == kProveedores || tabla == kEmpleados;
}

CarpetasDocumentos CrearCarpetasDocumentos(const QString& tabla)
{
    // Refused before any path is built, so an unknown table leaves no folder behind.
    if (!TablaConDocumentos(tabla))
        throw ErrorNumerado(kErrorFichero, QStringLiteral("La tabla «%1» no tiene documentos personalizados.").arg(tabla));
    const QDir datos(CarpetaDatos());
    CarpetasDocumentos c;
    c.documentos = datos.filePath(QStringLiteral("Documentos/") + tabla);
    c.temporal = datos.filePath(QStringLiteral("Plantillas/tmp"));
    c.plantillas = datos.filePath(QStringLiteral("Plantillas/") + tabla);
    // mkpath creates missing parents too and succeeds when the folder is already there, so
    // repeating the call is harmless.
    for (const QString& carpeta : {c.documentos, c.temporal, c.plantillas})
        if (!QDir().mkpath(carpeta))
            throw ErrorNumerado(kErrorFichero, QStringLiteral("No se puede crear la carpeta %1.").arg(carpeta));
    return c;
}

QString ParteNombreFichero(const QString& texto)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !prohibidos.contains(c))
            r += c;
    // Done after the characters are dropped, because dropping them can bring two dots together:
    // "a/./.b" first becomes "a..b" and then "ab".
    while (r.contains(QLatin1String("..")))
        r.remove(QLatin1String(".."));
    return r;
}

QString RutaCopiaTrabajo(const CarpetasDocumentos& carpetas, const QString& codigo, const QString& plantilla,
                         const QDateTime& momento)
{
    // The hour has no leading zero: code 12 with "carta.docx" on 5 March 2024 at 09:07:03 gives
    // "1203052490703 - carta.docx". The extension is kept, as the copy is still a Word file.
    return QDir(carpetas.temporal)
        .filePath(ParteNombreFichero(codigo) + momento.toString(QStringLiteral("MMddyyHmmss")) + QStringLiteral(" - ")
                  + ParteNombreFichero(plantilla));
}

QString RutaPdfDocumento(const CarpetasDocumentos& carpetas, const QString& rotulo, const QString& plantilla,
                         const QDateTime& momento)
{
    // Only the last extension goes: "carta.v2.docx" leaves "carta.v2", and a name without a dot is
    // used whole.
    const qsizetype punto = plantilla.lastIndexOf(QLatin1Char('.'));
    const QString nombre = punto < 0 ? plantilla : plantilla.left(punto);
    return QDir(carpetas.documentos)
        .filePath(ParteNombreFichero(rotulo) + QStringLiteral(" - ") + ParteNombreFichero(nombre) + QStringLiteral(" - ")
                  + momento.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".pdf"));
}

QString RotuloRegistro(const QString& tabla, const QString& codigo)
{
    const QString campo = tabla == kEmpleados ? QStringLiteral("Nombre") : QStringLiteral("Razon Social");
    // A code that is no number cannot key a record, so it gets the not-found caption without a
    // read of the table.
    const std::optional<qint32> n = codigoNumerico(codigo);
    if (!n)
        return codigo + QStringLiteral(" - ") + kNoExiste;
    return LeerCampoTabla(tabla, *n, campo, true, true);
}

QStringList PlantillasDocumentos(const QString& carpeta)
{
    // Name filters ignore case unless QDir::CaseSensitive is given, so "CARTA.DOCX" is listed too.
    return QDir(carpeta).entryList({QStringLiteral("*.docx"), QStringLiteral("*.doc")}, QDir::Files,
                                   QDir::Name | QDir::IgnoreCase);
}

QStringList DocumentosDeRegistro(const QString& carpeta, const QString& codigo)
{
    // The blank and the dash after the code: code 1 does not take code 12's files.
    const QString inicio = ParteNombreFichero(codigo) + QStringLiteral(" -");
    QStringList r;
    // The prefix went through the same cleaning as the caption in RutaPdfDocumento; if the two
    // differed, a record's own files would not be found.
    for (const QString& f : QDir(carpeta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.startsWith(inicio) && f.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            r << f;
    return r;
}

QString MotivoPlantillaNoValida(const QString& fichero)
{
    // Judged by the extension alone, without opening the file; a .docx that is no Word package is
    // found out only when abrir_word opens its copy.
    const QFileInfo f(fichero);
    const QString extension = f.suffix().toLower();
    if (extension == QLatin1String("docx"))
        return QString();
    if (extension == QLatin1String("doc"))
        return QStringLiteral("La plantilla «%1» es un documento de Word antiguo (.doc), que no se puede rellenar. "
                              "Ábrala en Word o LibreOffice, guárdela como documento de Word (.docx) y añada esa copia.")
            .arg(f.fileName());
    return QStringLiteral("El fichero «%1» no es una plantilla: las plantillas son documentos de Word (.docx).")
        .arg(f.fileName());
}

void AgregarPlantillaDocumento(const QString& carpeta, const QString& origen)
{
    if (const QString motivo = MotivoPlantillaNoValida(origen); !motivo.isEmpty())
        throw ErrorNumerado(kErrorFichero, motivo);
    const QFileInfo fuente(origen);
    const QString destino = QDir(carpeta).filePath(fuente.fileName());
    // Chosen from the templates folder itself: it is already there.
    if (QFileInfo(destino).exists() && fuente.canonicalFilePath() == QFileInfo(destino).canonicalFilePath())
        return;
    // The template of that name is replaced only by a whole copy.
    const QString provisional = destino + QStringLiteral(".copiando");
    // QFile::copy does not overwrite, so a leftover from an interrupted copy would make this one
    // fail. The added ".copiando" ending also keeps a partial file out of PlantillasDocumentos.
    QFile::remove(provisional);
    if (!QFile::copy(origen, provisional)) {
        QFile::remove(provisional);
        throw ErrorNumerado(kErrorFichero, QStringLiteral("No se pudo copiar la plantilla «%1» a la carpeta %2.")
                                               .arg(fuente.fileName(), carpeta));
    }
    // QFile::rename does not replace an existing file either, so the old template has to go first,
    // and does so only once the new copy is complete.
    QFile::remove(destino);
    if (!QFile::rename(provisional, destino)) {
        QFile::remove(provisional);
        throw ErrorNumerado(kErrorFichero, QStringLiteral("No se pudo copiar la plantilla «%1» a la carpeta %2.")
                                               .arg(fuente.fileName(), carpeta));
    }
}

std::vector<std::vector<Marcador>> MarcadoresEmpresa(dao::Database& bd)
{
    std::vector<std::vector<Marcador>> filas;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Datos Empresa]"), {}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<Marcador> fila;
        // The " empresa" ending keeps these marks apart from the record's: a field "Nombre" gives
        // "{Nombre empresa}" here and "{Nombre}" in MarcadoresRegistro.
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (!ColumnaSecreta(kDatosEmpresa, rs.FieldName(i)))
                fila.push_back({QLatin1Char('{') + rs.FieldName(i) + QStringLiteral(" empresa}"),
                                FormatearValor(rs.value(i))});
        filas.push_back(std::move(fila));
    }
    return filas;
}

std::vector<Marcador> MarcadoresRegistro(dao::Database& bd, const QString& tabla, const QString& codigo)
{
    std::vector<Marcador> r;
    const std::optional<qint32> n = codigoNumerico(codigo);
    // Checked before the query is built, since a table name cannot be a bound parameter and goes
    // into the text; the code is bound.
    if (!TablaConDocumentos(tabla) || !n)
        return r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [Codigo] = ?").arg(tabla), {*n},
                                         dao::dbOpenForwardOnly);
    if (rs.Eof())
        return r;
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (!ColumnaSecreta(tabla, rs.FieldName(i)))
            r.push_back({QLatin1Char('{') + rs.FieldName(i) + QLatin1Char('}'), FormatearValor(rs.value(i))});
    return r;
}

// ------------------------------------------------------------------ the generation

void DocumentosRegistro::abrir_word(const QString& ruta, const QString& nombre)
{
    // Let go first, so that if opening throws no earlier document is left to be filled or saved in
    // its place.
    AplicacionWord.reset();
    AplicacionWord = DocumentoWord::Abrir(ruta, nombre);
}

bool DocumentosRegistro::Buscar_Reemplazar_En_Word(const QString& buscar, const QString& poner)
{
    // With no document open nothing is replaced and the answer is still true, so the answer does
    // not tell whether the mark was found.
    if (AplicacionWord)
        AplicacionWord->Reemplazar(buscar, poner);
    return true;
}

void DocumentosRegistro::guardar_word()
{
    if (!AplicacionWord)
        return;
    // Let go of the document whether or not it could be saved.
    std::optional<DocumentoWord> documento = std::move(AplicacionWord);
    // A moved-from optional still counts as holding a value; without the reset the later tests of
    // AplicacionWord would see a document.
    AplicacionWord.reset();
    documento->Guardar();
}

ResultadoDocumento DocumentosRegistro::Generar(dao::Database& bd, const QString& plantilla, const QString& rotulo,
                                               const QDateTime& momento, const std::function<void(int, int)>& progreso)
{
    ResultadoDocumento r;
    // Cleared before the first check, so after a failed run it is empty and does not name the
    // previous PDF.
    UltimoPdf.clear();
    // Sets the reason and hands back the result with hecho still false; marks already noted in
    // sinPoner are kept.
    const auto fallo = [&r](const QString& motivo) {
        r.motivo = motivo;
        return r;
    };
    if (plantilla.isEmpty())
        return fallo(QStringLiteral("Elija en la lista la plantilla del documento."));
    const QString origen = QDir(carpetas.plantillas).filePath(plantilla);
    if (const QString motivo = MotivoPlantillaNoValida(origen); !motivo.isEmpty())
        return fallo(motivo);

    const QString copia = RutaCopiaTrabajo(carpetas, codigo, plantilla, momento);
    // QFile::copy refuses an existing target, and the name repeats for the same code and template
    // within one second.
    QFile::remove(copia);
    if (!QFile::copy(origen, copia)) {
        QFile::remove(copia);
        return fallo(QStringLiteral("No se pudo copiar la plantilla «%1» a la carpeta de trabajo %2.")
                         .arg(plantilla, carpetas.temporal));
    }
    // Created only once the copy exists, and kept to the end of the function because
    // convertirWordPdf still has to read the file.
    const BorrarAlSalir borrar{copia};

    try {
        abrir_word(copia, plantilla);
        const auto rellenar = [&](const std::vector<Marcador>& marcadores) {
            // The highest index, not the count: ten fields give 9, and an empty list gives -1,
            // which progreso receives once while the loop does not run.
            const int ultimo = int(marcadores.size()) - 1;
            if (progreso)
                progreso(ultimo, 0);
            for (int i = 0; i <= ultimo; ++i) {
                const Marcador& m = marcadores[size_t(i)];
                // A value that no document can hold is passed over, and told.
                try {
                    // Only a value that cannot be written as XML is skipped here; any other
                    // exception reaches the outer catch and ends the run.
                    Buscar_Reemplazar_En_Word(m.marca, m.valor);
                } catch (const xml::TextoXmlNoValido&) {
                    r.sinPoner << m.marca;
                }
                if (progreso)
                    progreso(ultimo, i);
            }
        };
        const std::vector<std::vector<Marcador>> empresa = MarcadoresEmpresa(bd);
        MensajeDepuracion(QString::number(empresa.size()));
        for (const std::vector<Marcador>& fila : empresa)
            rellenar(fila);
        // When the record is not found the list is empty, so its marks stay in the text and the
        // run goes on.
        const std::vector<Marcador> registro = MarcadoresRegistro(bd, tabla, codigo);
        MensajeDepuracion(QString::number(registro.empty() ? 0 : 1));
        rellenar(registro);
        // The replacements live in the open document until this call; the conversion below reads
        // the file, so saving must come first.
        guardar_word();
    } catch (const std::exception& e) {
        // Drops the half-filled document without saving it, before the working copy is deleted on
        // return.
        AplicacionWord.reset();
        return fallo(QStringLiteral("No se pudo rellenar la plantilla «%1»: %2").arg(plantilla, descripcion(e)));
    }

    // The same moment dates the working copy and the PDF, so both names belong to one run.
    const QString pdf = RutaPdfDocumento(carpetas, rotulo, plantilla, momento);
    QString motivo;
    if (!convertirWordPdf(copia, pdf, &motivo))
        return fallo(motivo);
    // Set only after the conversion has succeeded, together with the result's own path.
    UltimoPdf = pdf;
    r.hecho = true;
    r.pdf = pdf;
    return r;
}

} // namespace brv
