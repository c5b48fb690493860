/*
 * Opens the help page or the manual, probes the network, and looks up whether an agenda slot is
 * taken. MostrarAyuda joins the first two: the probe decides between the web page and the local
 * file, and either one goes out through AbrirEnSistema. That opener is a replaceable function held
 * in a static local. The agenda check has one form that works on an open database and another that
 * opens and closes it around the first.
 */
#include "core/modAyuda.h"

#include "core/Dialogos.h"
#include "core/ModBasedatos.h"
#include "core/Rutas.h"
#include "core/modTelefonos.h"
#include "platform/settings/Configuracion.h"
#include "platform/shell/Sistema.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace brv {
namespace {

const QString kSeccion = QStringLiteral("Instalación");

AbridorEnSistema& abridor()
{
    // A local file is passed as a plain path, not as a "file:" address; other addresses are passed
    // as text.
    static AbridorEnSistema a = [](const QUrl& u) {
        return AbrirConSistema(u.isLocalFile() ? u.toLocalFile() : u.toString(), CarpetaDatos());
    };
    return a;
}

} // namespace

QString DireccionComprobacionInternet()
{
    QString d = LeerConfiguracion(kSeccion, QStringLiteral("ComprobacionInternet"));
    // Each source is tried when the one before it is empty, so the probe has an address even with
    // no settings at all.
    if (d.isEmpty())
        d = LeerConfiguracion(kSeccion, QStringLiteral("PaginaSoporte"));
    if (d.isEmpty())
        d = QStringLiteral("http://connectivitycheck.gstatic.com/generate_204");
    return d;
}

bool HayConexionInternet(int milisegundos)
{
    const QUrl direccion = QUrl::fromUserInput(DireccionComprobacionInternet());
    if (!direccion.isValid())
        return false;
    QNetworkAccessManager red;
    QNetworkRequest peticion(direccion);
    // Redirects are not followed: the redirect itself is already an HTTP answer, which is enough
    // to count as online.
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    peticion.setTransferTimeout(milisegundos);
    QNetworkReply* respuesta = red.head(peticion);
    QEventLoop bucle;
    // This timer limits the whole wait. The transfer time-out set above acts when no data moves,
    // so a slow but active transfer could outlast it. Aborting the reply makes it emit finished,
    // which ends the loop.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    limite.start(milisegundos);
    // A reply that has already finished would not emit its signal again, and the loop would then
    // have nothing to end it. Leaving out user input keeps clicks and keys from starting other
    // actions during the wait.
    if (!respuesta->isFinished())
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Any HTTP answer, whatever its status, means the address was reached.
    const bool hay = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    delete respuesta;
    return hay;
}

AbridorEnSistema FijarAbridorEnSistema(AbridorEnSistema nuevo)
{
    // After the swap the parameter holds the former opener, so the caller can put it back later.
    // Installing an empty function makes AbrirEnSistema answer false.
    std::swap(abridor(), nuevo);
    return nuevo;
}

bool AbrirEnSistema(const QUrl& direccion) { return abridor() && abridor()(direccion); }

void MostrarAyuda(const QString& /*ventana*/)
{
    const QString pagina = LeerConfiguracion(kSeccion, QStringLiteral("PaginaSoporte"));
    // With no support page set, the probe is skipped and the manual is looked for without any
    // network wait.
    if (!pagina.isEmpty() && HayConexionInternet()) {
        AbrirEnSistema(QUrl::fromUserInput(pagina));
        return;
    }
    const QString manual = RutaEnDatos(LeerConfiguracion(kSeccion, QStringLiteral("ManualAyuda"),
                                                         QStringLiteral("Manual.pdf")));
    if (QFileInfo(manual).isFile()) {
        AbrirEnSistema(QUrl::fromLocalFile(manual));
        return;
    }
    Mensaje(QStringLiteral("No se encuentra el fichero de ayuda."), Botones::Aceptar, Icono::Informacion);
}

bool HuecoAgendaOcupado(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea)
{
    // The day as a range, so a stored time of day cannot hide a booking.
    const QDateTime desde = dao::FechaHora(fecha);
    // The upper limit is excluded: for 5 March the range runs from midnight on the 5th up to, but
    // not including, midnight on the 6th.
    auto rs = abrirRecordset(
        agenda,
        QStringLiteral("SELECT * FROM [Agenda] WHERE [Fecha]>=? AND [Fecha]<? AND [Empleado]=? AND [Linea]=?"),
        {desde, desde.addDays(1), empleado, linea});
    // An unreadable table is an error, because answering false would present the slot as free.
    if (!rs)
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se puede leer la tabla Agenda de ") + kBaseAgenda);
    const bool ocupado = rs->RecordCount() > 0;
    rs->Close();
    return ocupado;
}

bool HuecoAgendaOcupado(const QString& fecha, qint32 empleado, int linea)
{
    // The day-first text is reordered before parsing, so "05-03-2024" has to arrive here as
    // "03/05/2024" to mean 5 March. Text that does not fit the pattern gives an invalid date.
    const QDate dia = QDate::fromString(fechaMesDiaAnio(fecha), QStringLiteral("MM/dd/yyyy"));
    dao::Database agenda = AbrirBaseAgenda();
    const bool ocupado = HuecoAgendaOcupado(agenda, dia, empleado, linea);
    agenda.Close();
    return ocupado;
}

} // namespace brv
