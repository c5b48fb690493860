#include "pos/ImpresionTicketTpv.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "printing/ControlImpresora.h"
#include "printing/ImprimirDocumento.h"

namespace brv {

namespace {

QString leerTpv(const QString& clave)
{
    return LeerConfiguracion(QStringLiteral("OpcionesTPV"), clave);
}

int indiceOPrimero(const QStringList& lista, const QString& preferido)
{
    if (lista.isEmpty())
        return -1;
    if (preferido.isEmpty())
        return 0;
    const int i = lista.indexOf(preferido);
    return i < 0 ? 0 : i;
}

} // namespace

QString EntradaImpresoraSistema(const QString& impresora)
{
    return QStringLiteral("[Windows]. ") + impresora;
}

QString TextoModeloImpresora(const QString& modelo)
{
    return modelo == EntradaImpresoraSistema(ImpresoraArchivoPdf) ? ImpresoraArchivoPdf : modelo;
}

QStringList ModelosImpresoraTicket()
{
    QStringList modelos = {QStringLiteral("Epson TM-U200"),   QStringLiteral("Epson TM-U210"),
                           QStringLiteral("Epson TM-U300"),   QStringLiteral("Samsung SRP-250"),
                           QStringLiteral("Samsung SRP-270"), QStringLiteral("BPM"),
                           QStringLiteral("PosElite"),        QStringLiteral("Personalizado")};
    for (const QString& impresora : ImpresorasInstaladas())
        modelos << EntradaImpresoraSistema(impresora);
    modelos << EntradaImpresoraSistema(ImpresoraArchivoPdf);
    return modelos;
}

QString ProblemaImpresionTicketElegida(const QString& modelo, const QString& formato)
{
    if (formato.trimmed().isEmpty())
        return TextoFaltaFormato(QStringLiteral("Tickets de Venta"), 0);
    ImpresoraTicket impresora;
    if (EsConexionWindows(modelo)) {
        impresora.ruta = RutaTicket::Dibujada;
        impresora.impresora = modelo.mid(9);
        if (impresora.impresora.startsWith(QLatin1Char('.')))
            impresora.impresora.remove(0, 1);
        impresora.impresora = impresora.impresora.trimmed();
    } else {
        impresora = leerTpv(QStringLiteral("ConexionTicket1")).isEmpty() ? ImpresoraTicket::DelPuerto(false)
                                                                        : ImpresoraTicket::De(false);
    }
    return ProblemaImpresoraTicket(impresora);
}

QStringList FormatosTicketVenta(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] "
                       "WHERE [Fichero]=? ORDER BY [Codigo]"),
        QVariantList{QStringLiteral("Tickets de Venta")}, dao::dbOpenDynaset);
    QStringList formatos;
    for (; !rs.Eof(); rs.MoveNext())
        formatos << FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                        FormatearValor(rs(QStringLiteral("Descripcion")));
    return formatos;
}

int ModeloTicketPreferido(const QStringList& modelos)
{
    QString preferido = leerTpv(QStringLiteral("ConexionTicket1"));
    if (preferido.isEmpty())
        preferido = leerTpv(QStringLiteral("TicketModelo"));
    if (preferido.isEmpty() && leerTpv(QStringLiteral("TicketPuerto")).isEmpty())
        preferido = EntradaImpresoraSistema(ImpresoraArchivoPdf);
    return indiceOPrimero(modelos, preferido);
}

int FormatoTicketPreferido(const QStringList& formatos)
{
    return indiceOPrimero(formatos, leerTpv(QStringLiteral("FormatoImpresora1")));
}

bool ImprimirTicketPorDefecto()
{
    const QString v = leerTpv(QStringLiteral("ImprimirTickets"));
    return v.isEmpty() || v == QLatin1String("Si") || v == QLatin1String("Preguntar");
}

bool AbrirCajonPorDefecto()
{
    return leerTpv(QStringLiteral("AbrirTickets")) == QLatin1String("Si");
}

bool VisorActivado()
{
    return leerTpv(QStringLiteral("ActivarVisor")) == QLatin1String("Si");
}

} // namespace brv
