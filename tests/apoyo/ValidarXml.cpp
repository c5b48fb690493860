/*
 * Both checks build a command line and hand it to one runner, which waits for the external tool
 * and returns its exit code with everything it printed. The schema check first resolves the schema
 * folder fixed at build time and gives up with code -1 if there is none.
 */
#include "apoyo/ValidarXml.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace pruebas {

namespace {

ResultadoHerramienta ejecutar(const QString& programa, const QStringList& argumentos,
                              const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment())
{
    ResultadoHerramienta r;
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // The error text is read before kill(), which would replace it with a crash error. codigo
    // keeps its initial -1.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        r.salida = programa + QStringLiteral(": ") + p.errorString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.salida = QString::fromUtf8(p.readAll());
    // exitCode() means nothing after a crash, so a crash also gives -1 and bien() is false.
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

} // namespace

QString CarpetaEsquemas()
{
    const QString carpeta = QStringLiteral(BRV_CARPETA_ESQUEMAS);
    return carpeta.endsWith(QLatin1String("NOTFOUND")) ? QString() : carpeta;
}

ResultadoHerramienta ValidarConEsquema(const QString& fichero, const QString& esquema, const QString& catalogo)
{
    const QString carpeta = CarpetaEsquemas();
    if (carpeta.isEmpty())
        return {-1, QStringLiteral("No se encuentra la carpeta de los esquemas oficiales (tests/esquemas).")};
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // With --nonet nothing is fetched, so imported schemas given by web address must resolve
    // through this catalog.
    entorno.insert(QStringLiteral("XML_CATALOG_FILES"), carpeta + QLatin1Char('/') + catalogo);
    return ejecutar(QStringLiteral("xmllint"),
                    {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                     carpeta + QLatin1Char('/') + esquema, fichero},
                    entorno);
}

ResultadoHerramienta VerificarConXmlsec1(const QString& fichero, const QString& autoridadPem)
{
    // Without a DTD, xmlsec1 must be told that Id is an identifier, or the signature's reference
    // to SignedProperties finds no target.
    return ejecutar(QStringLiteral("xmlsec1"),
                    {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), autoridadPem,
                     QStringLiteral("--id-attr:Id"), QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"),
                     fichero});
}

} // namespace pruebas
