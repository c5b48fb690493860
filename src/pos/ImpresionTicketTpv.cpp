/*
 * Builds the choices offered for printing a sale ticket, the printer models and the print formats,
 * and picks which one starts selected from the OpcionesTPV settings. The model list joins built-in
 * presets with the installed printers, the latter written as prefixed connection texts. That same
 * text is matched against the stored preference and later tells a Windows printer from a preset
 * when the choice is checked for problems. The settings are read afresh on each call and nothing
 * here writes them.
 */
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

// Gives -1 only for an empty list. A preference that is empty or no longer in the list falls back
// to 0, so a non-empty list gets a valid index. The match is exact, including case.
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

// The prefix is part of the value: the preferred model is found by comparing this whole text, so a
// change here must also suit the settings already stored.
QString EntradaImpresoraSistema(const QString& impresora)
{
    return QStringLiteral("[Windows]. ") + EntradaImpresora(impresora);
}

const QList<ModeloImpresoraTicket>& PresetsImpresoraTicket()
{
    // The codes of the Epson family: large print, colour and underline on and off.
    const QString g1 = QStringLiteral("27,33,49"), g0 = QStringLiteral("27,33,1");
    const QString c1 = QStringLiteral("27,114,1"), c0 = QStringLiteral("27,114,0");
    const QString s1 = QStringLiteral("27,33,129"), s0 = QStringLiteral("27,33,01");
    const QString corte = QStringLiteral("27,105");
    const QString lpt = QStringLiteral("LPT1"), com = QStringLiteral("COM 1"), cuarenta = QStringLiteral("40");
    // The nine codes of each model follow the order of ClavesCodigosTicket(), position by
    // position; an empty one means the model has no code for it. In BPM, for instance, "14" is
    // fourth and so pairs with TicketActivaGrande. The list is built on the first call and the
    // returned reference stays valid afterwards.
    static const QList<ModeloImpresoraTicket> modelos = {
        {QStringLiteral("Epson TM-U200"), lpt, cuarenta, {{}, {}, {}, g1, g0, c1, c0, s1, s0}},
        {QStringLiteral("Epson TM-U210"), lpt, cuarenta, {{}, {}, {}, g1, g0, c1, c0, s1, s0}},
        {QStringLiteral("Epson TM-U300"), lpt, cuarenta, {{}, {}, corte, g1, g0, c1, c0, s1, s0}},
        {QStringLiteral("Samsung SRP-250"), lpt, cuarenta, {{}, {}, {}, g1, g0, c1, c0, s1, s0}},
        {QStringLiteral("Samsung SRP-270"), lpt, cuarenta, {{}, {}, corte, g1, g0, c1, c0, s1, s0}},
        {QStringLiteral("BPM"), com, cuarenta,
         {QStringLiteral("13"), {}, {}, QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("19"), {}, {}, {}}},
        {QStringLiteral("PosElite"), com, cuarenta, {QStringLiteral("27,64"), {}, corte, g1, g0, c1, c0, {}, {}}},
        {QStringLiteral("Personalizado"), lpt, cuarenta, {{}, {}, {}, g1, g0, c1, c0, s1, s0}},
    };
    return modelos;
}

// Reordering these keys without reordering the presets' codes would pair codes with the wrong
// settings.
const QStringList& ClavesCodigosTicket()
{
    static const QStringList claves = {
        QStringLiteral("TicketInicioDatos"),     QStringLiteral("TicketFinDatos"),    QStringLiteral("TicketCortePapel"),
        QStringLiteral("TicketActivaGrande"),    QStringLiteral("TicketQuitaGrande"), QStringLiteral("TicketActivaColor"),
        QStringLiteral("TicketQuitaColor"),      QStringLiteral("TicketActivaSubrayado"),
        QStringLiteral("TicketQuitaSubrayado")};
    return claves;
}

QString TextoModeloImpresora(const QString& modelo)
{
    return modelo == EntradaImpresoraSistema(ImpresoraArchivoPdf) ? ImpresoraArchivoPdf : modelo;
}

QStringList ModelosImpresoraTicket()
{
    QStringList modelos;
    for (const ModeloImpresoraTicket& m : PresetsImpresoraTicket())
        modelos << m.nombre;
    for (const QString& impresora : ImpresorasInstaladas())
        modelos << EntradaImpresoraSistema(impresora);
    modelos << EntradaImpresoraSistema(ImpresoraArchivoPdf);
    return modelos;
}

// The format is checked first, so a missing one is reported before any printer problem.
QString ProblemaImpresionTicketElegida(const QString& modelo, const QString& formato)
{
    if (formato.trimmed().isEmpty())
        return TextoFaltaFormato(QStringLiteral("Tickets de Venta"), 0);
    ImpresoraTicket impresora;
    if (EsConexionWindows(modelo)) {
        impresora.ruta = RutaTicket::Dibujada;
        impresora.impresora = ImpresoraDeConexionWindows(modelo);
    } else {
        // A preset names no Windows printer, so the printer checked comes from the configuration:
        // the port settings when ConexionTicket1 is empty, otherwise that connection.
        impresora = leerTpv(QStringLiteral("ConexionTicket1")).isEmpty() ? ImpresoraTicket::DelPuerto(false)
                                                                        : ImpresoraTicket::De(false);
    }
    return ProblemaImpresoraTicket(impresora);
}

// Each entry reads "code - description", ordered by code. FormatoTicketPreferido() compares the
// whole text, so renaming a format's description makes a stored preference miss and select the
// first entry.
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

// Tries ConexionTicket1, then TicketModelo. With both empty, a configured TicketPuerto leads to
// the first model, while an empty one leads to the PDF entry.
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

// An unset option counts as yes here, and so does "Preguntar"; any other text, even "si" in lower
// case, counts as no.
bool ImprimirTicketPorDefecto()
{
    const QString v = leerTpv(QStringLiteral("ImprimirTickets"));
    return v.isEmpty() || v == QLatin1String("Si") || v == QLatin1String("Preguntar");
}

// Unlike printing, an unset option means no: only the exact "Si" opens the drawer.
bool AbrirCajonPorDefecto()
{
    return leerTpv(QStringLiteral("AbrirTickets")) == QLatin1String("Si");
}

bool VisorActivado()
{
    return leerTpv(QStringLiteral("ActivarVisor")) == QLatin1String("Si");
}

} // namespace brv
