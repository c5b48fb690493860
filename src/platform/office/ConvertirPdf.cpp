/*
 * Converts office documents by running LibreOffice as a separate process and waiting for it. The
 * three public functions differ only in the target format and the messages they hand to convertir.
 * That function finds the program, runs it inside a temporary folder, looks for the file it should
 * have produced and puts it at the destination. Failures return false, with the reason in Spanish
 * if the caller passed a place for it.
 */
#include "platform/office/ConvertirPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace brv {
namespace {

// Holds the program set by FijarProgramaConversionPdf for the whole process; while it is empty,
// ProgramaConversionPdf searches the PATH.
QString& programaFijado()
{
    static QString p;
    return p;
}

// Returns false in every case, so a caller can store the reason and leave in one statement; a null
// motivo means the reason is not wanted.
bool noConvertido(QString* motivo, const QString& texto)
{
    if (motivo)
        *motivo = texto;
    return false;
}

} // namespace

QString ProgramaConversionPdf()
{
    // Returned without checking that it exists: a wrong path shows up later in convertir, as a
    // program that could not be started.
    if (!programaFijado().isEmpty())
        return programaFijado();
    for (const char* nombre : {"soffice", "libreoffice"}) {
        const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
        if (!ruta.isEmpty())
            return ruta;
    }
    return QString();
}

void FijarProgramaConversionPdf(const QString& programa)
{
    programaFijado() = programa;
}

namespace {

// What one conversion is called in its messages.
struct Conversion {
    // Serves both as the --convert-to argument and as the extension of the expected result, so it
    // must be a bare extension, without a filter name after it.
    const char* formato;       // LibreOffice's target ("pdf", "xlsx")
    QString nombre;            // the target as the messages name it ("PDF")
    QString sinConvertidor;    // the reason when this computer has no LibreOffice
    QString sinOrigen;         // the reason when the document is not there ("... %1.")
};

// The one runner of LibreOffice: headless, in a profile of its own, at most
// the time given; the result takes the destination's place only once whole.
bool convertir(const Conversion& c, const QString& origen, const QString& destino, QString* motivo,
               std::chrono::milliseconds espera)
{
    const QString programa = ProgramaConversionPdf();
    if (programa.isEmpty())
        return noConvertido(motivo, c.sinConvertidor);
    const QFileInfo documento(origen);
    if (!documento.isFile())
        return noConvertido(motivo, c.sinOrigen.arg(origen));
    // Deletes its folder when it goes out of scope, so the profile and the output are cleared on
    // each return path.
    QTemporaryDir trabajo;
    if (!trabajo.isValid())
        return noConvertido(motivo, QStringLiteral("No se pudo crear una carpeta temporal para la conversión a %1.").arg(c.nombre));
    const QString salida = trabajo.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With a separate profile the conversion does not hand its work to a LibreOffice the user
    // already has open, nor stop at that one's profile lock.
    p.start(programa, {QStringLiteral("-env:UserInstallation=")
                           + QUrl::fromLocalFile(trabajo.filePath(QStringLiteral("perfil"))).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                       QStringLiteral("--convert-to"), QString::fromLatin1(c.formato), QStringLiteral("--outdir"), salida,
                       documento.absoluteFilePath()});
    if (!p.waitForStarted(10000))
        return noConvertido(motivo, QStringLiteral("No se pudo iniciar LibreOffice (%1): %2").arg(programa, p.errorString()));
    if (!p.waitForFinished(int(espera.count()))) {
        // The second wait lets the killed process end before QProcess and the temporary folder it
        // was using are destroyed. The limit is shown in seconds with a Spanish decimal comma:
        // 90500 ms reads "90,5".
        p.kill();
        p.waitForFinished(5000);
        return noConvertido(motivo, QStringLiteral("La conversión de %1 a %2 no terminó en %3 segundos y se ha detenido.")
                                 .arg(documento.fileName(), c.nombre,
                                      QLocale(QLocale::Spanish).toString(espera.count() / 1000.0)));
    }
    // LibreOffice keeps the document's name and changes only the last extension: "acta.v2.docx"
    // becomes "acta.v2.pdf", which is why completeBaseName is used and not baseName.
    const QString hecho =
        QDir(salida).filePath(documento.completeBaseName() + QLatin1Char('.') + QString::fromLatin1(c.formato));
    // Success is judged by the file being there, not by the exit code. What the program printed,
    // errors included because the channels are merged, is added to the reason.
    if (!QFileInfo(hecho).isFile()) {
        const QString dicho = QString::fromLocal8Bit(p.readAll()).trimmed();
        return noConvertido(motivo, QStringLiteral("LibreOffice no pudo convertir %1 a %2.").arg(documento.fileName(), c.nombre)
                                 + (dicho.isEmpty() ? QString() : QLatin1Char(' ') + dicho));
    }
    // The new file takes the old one's place only once it is whole.
    const QString provisional = destino + QStringLiteral(".convirtiendo");
    // QFile::copy does not overwrite, so a leftover from an earlier attempt would make it fail.
    QFile::remove(provisional);
    // The temporary folder may be on another volume; copying next to the destination first leaves
    // a plain rename as the last step.
    if (!QFile::copy(hecho, provisional))
        return noConvertido(motivo, QStringLiteral("No se pudo escribir el fichero %1 %2.").arg(c.nombre, destino));
    // QFile::rename does not replace an existing file either, so the name has to be free
    // beforehand.
    QFile::remove(destino);
    if (!QFile::rename(provisional, destino)) {
        QFile::remove(provisional);
        return noConvertido(motivo, QStringLiteral("No se pudo escribir el fichero %1 %2.").arg(c.nombre, destino));
    }
    return QFileInfo(destino).isFile();
}

} // namespace

// Blocks the calling thread until LibreOffice ends or espera runs out, as do the two functions
// below.
bool convertirWordPdf(const QString& origen, const QString& destino, QString* motivo, std::chrono::milliseconds espera)
{
    return convertir({"pdf", QStringLiteral("PDF"),
                      QStringLiteral("No se puede crear el PDF: LibreOffice no está instalado en este equipo. "
                                     "Instálelo para convertir documentos de Word a PDF."),
                      QStringLiteral("No existe el documento %1.")},
                     origen, destino, motivo, espera);
}

bool convertirHojaXlsx(const QString& origen, const QString& destino, QString* motivo, std::chrono::milliseconds espera)
{
    return convertir({"xlsx", QStringLiteral("xlsx"),
                      QStringLiteral("No se puede leer el libro: LibreOffice no está instalado en este equipo y hace "
                                     "falta para abrir los libros .xls. Instálelo, o guarde el libro como .xlsx desde "
                                     "su hoja de cálculo."),
                      QStringLiteral("No existe el libro %1.")},
                     origen, destino, motivo, espera);
}

// The opposite direction to convertirHojaXlsx: the target is the old .xls format, and the same
// runner and checks apply.
bool convertirLibroXls(const QString& origen, const QString& destino, QString* motivo, std::chrono::milliseconds espera)
{
    return convertir({"xls", QStringLiteral("xls"),
                      QStringLiteral("No se puede escribir el libro .xls: LibreOffice no está instalado en este "
                                     "equipo y hace falta para guardar los libros en ese formato."),
                      QStringLiteral("No existe el libro %1.")},
                     origen, destino, motivo, espera);
}

} // namespace brv
