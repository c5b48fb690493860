/*
 * Fixture for document tests: it fills a company database with two clients, writes Word templates
 * into the data folder and puts a shell script in place of the PDF converter. The script logs each
 * source it is given, and the tests read that log and the folders' file names back.
 */
#include "ApoyoDocumentos.h"

#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/office/ConvertirPdf.h"

#include <QDir>
#include <QFile>

namespace pruebas {

void ConDocumentos::SetUp()
{
    ConEmpresa::SetUp();
    FijarEurosYPesetas();
    empresa->datosEmpresa();
    empresa->insertar("Clientes", {{"Codigo", 12}, {"Razon Social", "N"}, {"E-Mail", "n@correo.test"}});
    empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}});
    // Only the path is set here; the script creates the file on its first run.
    registroConversiones = empresa->ruta("convertidos.txt");
}

void ConDocumentos::TearDown()
{
    // Set through free functions, so they would outlast the fixture if not cleared.
    brv::FijarProgramaConversionPdf(QString());
    brv::FijarReloj({});
    ConEmpresa::TearDown();
}

QString ConDocumentos::plantilla(const QString& nombre, const QByteArray& cuerpo, const QString& tabla)
{
    const QString carpeta = brv::RutaEnDatos(QStringLiteral("Plantillas/") + tabla);
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(nombre);
    EscribirCartaWord(ruta, cuerpo);
    return ruta;
}

void ConDocumentos::convertidor(bool falla)
{
    const QString ruta = empresa->ruta(QStringLiteral("convertidor.sh"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The source is the last argument; carta.docx gives base carta, hence carta.pdf.
    f.write("#!/bin/sh\nout=\"\"; prev=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"--outdir\" ] && out=\"$a\"; "
            "prev=\"$a\"; src=\"$a\"; done\nbase=$(basename \"$src\"); base=\"${base%.*}\"\n");
    f.write("echo \"$src\" >> '" + QFile::encodeName(registroConversiones) + "'\n");
    // A failing run still exits with 0, leaving only the message and no PDF.
    f.write(falla ? "echo 'Error: source file could not be loaded'\n" : "cp \"$src\" \"$out/$base.pdf\"\n");
    f.close();
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    brv::FijarProgramaConversionPdf(ruta);
}

QStringList ConDocumentos::convertidos() const
{
    QFile f(registroConversiones);
    // No log means nothing was converted.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ConDocumentos::ficheros(const QString& carpeta) const
{
    return QDir(brv::RutaEnDatos(carpeta)).entryList(QDir::Files, QDir::Name);
}

} // namespace pruebas
