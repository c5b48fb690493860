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

QString& programaFijado()
{
    static QString p;
    return p;
}

bool noConvertido(QString* motivo, const QString& texto)
{
    if (motivo)
        *motivo = texto;
    return false;
}

} // namespace

QString ProgramaConversionPdf()
{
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

bool convertirWordPdf(const QString& origen, const QString& destino, QString* motivo, std::chrono::milliseconds espera)
{
    const QString programa = ProgramaConversionPdf();
    if (programa.isEmpty())
        return noConvertido(motivo, QStringLiteral("No se puede crear el PDF: LibreOffice no está instalado en este equipo. "
                                            "Instálelo para convertir documentos de Word a PDF."));
    const QFileInfo documento(origen);
    if (!documento.isFile())
        return noConvertido(motivo, QStringLiteral("No existe el documento %1.").arg(origen));
    QTemporaryDir trabajo;
    if (!trabajo.isValid())
        return noConvertido(motivo, QStringLiteral("No se pudo crear una carpeta temporal para la conversión a PDF."));
    const QString salida = trabajo.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, {QStringLiteral("-env:UserInstallation=")
                           + QUrl::fromLocalFile(trabajo.filePath(QStringLiteral("perfil"))).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), salida,
                       documento.absoluteFilePath()});
    if (!p.waitForStarted(10000))
        return noConvertido(motivo, QStringLiteral("No se pudo iniciar LibreOffice (%1): %2").arg(programa, p.errorString()));
    if (!p.waitForFinished(int(espera.count()))) {
        p.kill();
        p.waitForFinished(5000);
        return noConvertido(motivo, QStringLiteral("La conversión de %1 a PDF no terminó en %2 segundos y se ha detenido.")
                                 .arg(documento.fileName(), QLocale(QLocale::Spanish).toString(espera.count() / 1000.0)));
    }
    const QString hecho = QDir(salida).filePath(documento.completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo(hecho).isFile()) {
        const QString dicho = QString::fromLocal8Bit(p.readAll()).trimmed();
        return noConvertido(motivo, QStringLiteral("LibreOffice no pudo convertir %1 a PDF.").arg(documento.fileName())
                                 + (dicho.isEmpty() ? QString() : QLatin1Char(' ') + dicho));
    }
    // The new file takes the old one's place only once it is whole.
    const QString provisional = destino + QStringLiteral(".convirtiendo");
    QFile::remove(provisional);
    if (!QFile::copy(hecho, provisional))
        return noConvertido(motivo, QStringLiteral("No se pudo escribir el fichero PDF %1.").arg(destino));
    QFile::remove(destino);
    if (!QFile::rename(provisional, destino)) {
        QFile::remove(provisional);
        return noConvertido(motivo, QStringLiteral("No se pudo escribir el fichero PDF %1.").arg(destino));
    }
    return QFileInfo(destino).isFile();
}

} // namespace brv
