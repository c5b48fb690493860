/*
 * Shared helpers for windows that pick a certificate, store settings and show XML. The storing
 * functions turn a std::exception into one message built by avisarAjuste, so the caller's event
 * code sees no throw. The list function follows the same idea: a library failure is shown and then
 * handled as if no certificates existed. The widget builders give the parent ownership of what
 * they return.
 */
#include "compliance/tbai/ControlesTbai.h"

#include "compliance/facturae/LogicaFace.h"
#include "compliance/facturae/LogicaFace.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/EnvioTbai.h"
#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "platform/firma/LibreriaFirma.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace brv {

namespace {

void avisarAjuste(const QString& que, const std::exception& e)
{
    Mensaje(QStringLiteral("No se ha podido guardar %1: %2").arg(que, DescripcionError(e)),
            Botones::Aceptar, Icono::Exclamacion);
}

} // namespace

bool GuardarAjusteAvisando(const QString& seccion, const QString& clave, const QString& valor, const QString& que)
{
    try {
        GuardarConfiguracion(seccion, clave, valor);
        return true;
    } catch (const std::exception& e) {
        avisarAjuste(que, e);
        return false;
    }
}

void GuardarClaveAvisando(const QString& clave)
{
    try {
        GuardarClaveCertificado(clave);
    } catch (const std::exception& e) {
        avisarAjuste(QStringLiteral("la contraseña del certificado"), e);
    }
}

QString RellenarListaCertificados(QComboBox* lista, const QString& guardado)
{
    QString nombres;
    try {
        nombres = firma::LibreriaFirma().ListarCertificados();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // With no names read, because none exist or the library threw, the list is still cleared and
    // "" is returned, so no earlier entries linger.
    lista->clear();
    const QStringList entradas = EntradasCertificados(nombres);
    if (entradas.isEmpty())
        return QString();
    lista->addItem(QStringLiteral("Seleccione un Certificado"));
    lista->addItems(entradas);
    const int i = lista->findText(guardado, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText gives -1 for a name not found and 0 if the stored text equals the placeholder. Both
    // select entry 0, so a real certificate has index 1 or higher.
    lista->setCurrentIndex(i > 0 ? i : 0);
    return i > 0 ? lista->currentText() : QString();
}

void AplicarEntradaImpuesto(const QComboBox* lista, QLineEdit* caja)
{
    const QString codigo = CodigoEntradaImpuesto(lista->currentIndex());
    if (!codigo.isEmpty()) {
        // Setting a fixed code must not fire the box's change signals, which would run whatever is
        // connected to them. The block ends with this scope.
        const QSignalBlocker sinGuardar(caja);
        caja->setText(codigo);
    }
    caja->setEnabled(codigo.isEmpty());
}

QLineEdit* CampoLectura(QWidget* padre, const char* nombre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    return c;
}

QPlainTextEdit* VistaXml(QWidget* padre, const char* nombre)
{
    auto* v = new QPlainTextEdit(padre);
    v->setObjectName(QString::fromLatin1(nombre));
    v->setReadOnly(true);
    // Without wrapping, each XML line keeps its indentation and long ones scroll sideways.
    v->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return v;
}

QString XmlParaMostrar(const QString& texto)
{
    try {
        return formatearXml(texto);
    } catch (const std::exception&) {
        return texto;
    }
}

} // namespace brv
