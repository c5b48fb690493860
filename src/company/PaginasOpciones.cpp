/*
 * Builds the tables that tie the controls of the options window to stored settings and company
 * columns, and checks and stores the agenda's hours. Small builders fill one ClaveOpcion apiece,
 * starting from a bare entry and layering default, length, range, entries or check on top; the
 * page functions gather these into pages, and PaginasConfiguracion keeps the pages, built once and
 * lent out as const references. The agenda's hours take a second path: a check before saving, then
 * a save that may pass through functions the agenda has registered. That registration is shared
 * state in this unit, so it has to be in place before the first check or save that should consult
 * the agenda.
 */
#include "company/PaginasOpciones.h"

#include "cash/devices/Cajon.h"
#include "cash/devices/Visor.h"
#include "core/modFormatos.h"
#include "pos/ImpresionTicketTpv.h"

#include <QTime>

namespace brv {
namespace {

using R = ReglaOpcion;

// The two sections the settings here live under. A page may mix both, so look at the section as
// well as the key before moving or copying an entry.
const QString kOp = QStringLiteral("Opciones");
const QString kTpv = QStringLiteral("OpcionesTPV");

// The base the other builders start from. Text goes through fromUtf8 because control names, keys
// and labels carry accents, as in "chkAñadirAplazados"; Latin-1 decoding would yield a different
// name. Fields not set here keep ClaveOpcion's own initial values.
ClaveOpcion interruptor(const char* control, const QString& seccion, const char* clave, R regla, const char* rotulo)
{
    ClaveOpcion c;
    c.control = QString::fromUtf8(control);
    c.seccion = seccion;
    c.clave = QString::fromUtf8(clave);
    c.regla = regla;
    c.rotulo = QString::fromUtf8(rotulo);
    return c;
}

// Adds a default and a length to the base entry. The default is text even where the setting is a
// number, as with "8092" for a port, and an empty string means the entry has no default of its
// own.
ClaveOpcion texto(const char* control, const QString& seccion, const char* clave, R regla, const char* porDefecto,
                  const char* rotulo, int longitud)
{
    ClaveOpcion c = interruptor(control, seccion, clave, regla, rotulo);
    c.porDefecto = QString::fromUtf8(porDefecto);
    c.longitud = longitud;
    return c;
}

// A whole number with its limits. It fixes the section to "Opciones" and the rule to Entero, so a
// number kept elsewhere or under another rule needs texto with comprobada instead. The length
// follows the digits of the upper limit: 1 to 99 goes with 2, 1 to 999 with 3. `nombre` is a
// phrase of its own because the label can be empty, as it is for txtNumeroCopias.
ClaveOpcion entero(const char* control, const char* clave, const char* porDefecto, int minimo, int maximo,
                   const char* rotulo, int longitud, const char* nombre)
{
    ClaveOpcion c = texto(control, kOp, clave, R::Entero, porDefecto, rotulo, longitud);
    c.minimo = minimo;
    c.maximo = maximo;
    c.nombre = QString::fromUtf8(nombre);
    return c;
}

// A column of the company record.
ClaveOpcion campo(const char* control, const char* columna, R regla, const char* rotulo, int longitud = 0)
{
    // The empty section sets a column apart from a setting; `clave` then holds the column's name,
    // which has to match the table's spelling, spaces and accents included.
    ClaveOpcion c = interruptor(control, QString(), columna, regla, rotulo);
    c.longitud = longitud;
    return c;
}

// Adds the entries of a list and replaces whatever default the entry had. What the default holds
// depends on the rule given to the inner builder: with Lista it is an entry's text, such as
// "Pagado", while with Posicion it is a number written as text, such as "2". Reordering the
// entries of a Posicion list therefore changes what stored numbers point at.
ClaveOpcion lista(ClaveOpcion c, const QStringList& opciones, const char* porDefecto)
{
    c.opciones = opciones;
    c.porDefecto = QString::fromUtf8(porDefecto);
    return c;
}

// Works on its own copy, so it can wrap any builder's result inside a page's table without
// touching another entry.
ClaveOpcion sinMarca(ClaveOpcion c)
{
    c.marcaCambio = false;
    return c;
}

PaginaOpciones paginaGeneral()
{
    PaginaOpciones p{QStringLiteral("General"), {}, {}};
    // Related entries can sit in different sections: the switch for automatic backups is under
    // "OpcionesTPV", while the number of copies to keep is under "Opciones", because entero writes
    // there.
    p.claves = {
        interruptor("chkNIF", kOp, "ComprobarNIF", R::Si, "Comprobar letra en el N.I.F."),
        interruptor("chkA3", kOp, "chkA3", R::Si, "Usar Enlace Contabilidad A3"),
        interruptor("chkEnlaceContaSol", kOp, "chkEnlaceContaSol", R::Si, "Usar Enlace a ContaSol"),
        interruptor("chkDC", kOp, "ComprobarDC", R::Si, "Comprobar DC en las cuentas bancarias."),
        interruptor("chkProvincia", kOp, "ComprobarProvincia", R::Si, "Comprobar nombre provincia en Cod. Postal."),
        interruptor("chkCabecera", kOp, "CabeceraEmpresa", R::Si, "Encabezar los listados con los Datos de Empresa."),
        interruptor("chkRefProveedor", kTpv, "UsarRefProveedor", R::Si,
                    "Usar Referencia Proveedor de Artículos en Ventas."),
        interruptor("chkFinalizar", kTpv, "NoPreguntarFinalizarTickets", R::Si,
                    "No preguntar si queremos finalizar en TPV."),
        interruptor("chkContinuar", kTpv, "NoPreguntarContinuarTickets", R::Si,
                    "No preguntar si queremos continuar haciendo tickets en TPV."),
        interruptor("chkSeleccionEmpresa", kTpv, "NoMostrarSeleccionEmpresa", R::Si,
                    "No mostrar ventana de Selección de Empresa al iniciar."),
        interruptor("chkNoAcumularCantidades", kTpv, "NoAcumularCantidades", R::Si, "No acumular cantidades en TPV."),
        interruptor("chkAlfabetico", kTpv, "OrdenAlfabeticoTickets", R::Si, "Mostar artículos en TPV por orden alfabético."),
        interruptor("chkStock", kTpv, "ArticulosStockTickets", R::Si, "Solo mostrar artículos con stock en TPV."),
        interruptor("chkImporteEntrega", kTpv, "AsignarImporteEntrega", R::Si,
                    "Asignar importe de entrega automática al terminar tickets en TPV."),
        interruptor("chkMensajesAplazados", kTpv, "NoMostrarMensajesAplazados", R::Si,
                    "No mostrar mensajes ni preguntas en Tickets Aplazados."),
        interruptor("chkAñadirAplazados", kTpv, "NoAñadirAplazados", R::Si, "No añadir ticket nuevo después de Aplazar."),
        interruptor("chkModificarFacturas", kOp, "ModificarFacturasAlbaranes", R::Si,
                    "Permitir modificar facturas hechas a partir de albaranes."),
        interruptor("chkMostrarAgenda", kTpv, "MostrarAgendaInicio", R::Si, "Mostrar agenda del día al iniciar programa."),
        interruptor("chkAbrir", kTpv, "AbrirTicketsInicio", R::Si, "Abrir ventana de TPV al inicio."),
        interruptor("chkCopiasSeguridad", kTpv, "CopiasSeguridadAutomaticas", R::No, "Copias de Seguridad Automáticas."),
        // The box beside the backup switch; editing it alone marks no change.
        sinMarca(entero("txtNumeroCopias", "num_copias_automaticas", "5", 1, 999, "", 3,
                        "El número de copias de seguridad a conservar")),
        interruptor("chkEnvioCorreoCierre", kTpv, "EnvioDelCorreo", R::No,
                    "Envio mediante correo del Recuento y Cierre de Caja"),
        interruptor("chkOcultarListado", kTpv, "OcultarListado", R::No, "Ocultar Listado clientes en TPV"),
        // The user whose mail account sends the cash closing; typing its
        // name marks no change, picking it from the list does.
        texto("cmbUsuarios", kTpv, "UsuarioDelCorreo", R::TalCual, "", "", 0),
    };
    return p;
}

PaginaOpciones paginaRegion()
{
    // The third member is the page's check. This is the one page in the unit that has one, since
    // its hours have to be judged together and not box by box.
    PaginaOpciones p{QStringLiteral("Región / País"), {}, ComprobarHorasAgenda};
    // TxtHi0, TxtHi1 and txtIntervalo are looked up by these exact names in the check and the save
    // further down, and their defaults 08:00, 22:00 and 15 are written again there. A change of
    // name or default here has to be made in both places, or an empty box would be checked as one
    // value and shown as another.
    p.claves = {
        interruptor("chkRegional", kOp, "NoConfiguracionRegional", R::Si, "No actualizar configuración regional"),
        texto("bdCampo7", kOp, "TextoImpuesto1", R::Texto, "IVA", "Texto Impuesto 1:", 10),
        texto("bdCampo8", kOp, "TextoImpuesto2", R::Texto, "RE", "Texto Impuesto 2:", 10),
        texto("bdCampo9", kOp, "TextoMonedaPrincipal", R::Texto, "Euros", "Texto Moneda Principal:", 10),
        texto("bdCampo10", kOp, "TextoMonedaSecundaria", R::Texto, "Pesetas", "Texto Moneda Secundaria:", 10),
        texto("bdCampo11", kOp, "RelacionPrincipalSecundaria", R::Relacion, "", "Relación Principal - Secundaria:", 14),
        texto("TxtHi0", kOp, "AgendaHoraInicio", R::TalCual, "08:00", "Inicio", 8),
        texto("TxtHi1", kOp, "AgendaHorafin", R::TalCual, "22:00", "Fin", 8),
        entero("txtIntervalo", "AgendaIntervalo", "15", 1, 99, "Intervalo minutos", 2,
               "El intervalo de la agenda en minutos"),
        lista(interruptor("imagenSecundaria", kOp, "ImagenMonedaSecundaria", R::Posicion, "Imagen Moneda Secundaria:"),
              {QStringLiteral("Euros"), QStringLiteral("Pesetas"), QStringLiteral("Pesos"), QStringLiteral("Dolares"),
               QStringLiteral("Bolivares"), QStringLiteral("Guaranies"), QStringLiteral("Reales"),
               QStringLiteral("Soles"), QStringLiteral("Ninguno")},
              "2"),
        texto("bdCampo1", kOp, "DirectorioNube", R::TalCual, "", "Ruta por defecto para copias en la NUBE:", 250),
    };
    return p;
}

PaginaOpciones paginaEmpresa()
{
    PaginaOpciones p{QStringLiteral("Empresa"), {}, {}};
    // Built apart from the table because it needs a companion control, which campo has no
    // parameter for. The column is the one anadirContrasena adds to a copied company that lacks
    // it.
    ClaveOpcion contrasena = campo("chkContraseña", "Contraseña", R::Contrasena, "Contraseña:", 25);
    contrasena.companero = QStringLiteral("bdCampo26");
    // Mostly columns of the company record, but entries built with texto or interruptor are
    // settings under "Opciones" even though they sit among the columns. Totals and ticket
    // quantities thus keep their decimals in the settings, and the other decimals in the record.
    p.claves = {
        campo("bdCampo17", "Decimales Pesetas", R::CampoByte, "Pesetas:", 1),
        campo("bdCampo18", "Decimales Euros", R::CampoByte, "Euros:", 1),
        campo("bdCampo19", "Decimales Cantidades", R::CampoByte, "Cantidades:", 1),
        campo("bdCampo20", "Decimales Descuento", R::CampoByte, "Descuento:", 1),
        texto("bdCampo27", kOp, "DecimalesTotalDocumento", R::Texto, "2", "Totales:", 1),
        texto("bdCampo28", kOp, "DecimalesCantidadTicket", R::Texto, "0", "Cant. en Tickets:", 1),
        // The two entries are the currencies' texts, set when the window loads.
        lista(campo("comMonedaPrincipal", "Moneda Principal", R::Posicion, "Moneda Principal:"),
              {QStringLiteral("Pesetas"), QStringLiteral("Euros")}, "1"),
        campo("chkDual", "Dual", R::Campo, "Información Dual"),
        campo("chkRiesgo", "Avisar Riesgo", R::Campo, "Avisar cuando un cliente supere su riesgo máximo"),
        campo("chkBeneficio", "Actualizar PVP", R::Campo, "Actualizar PVP's según Beneficio al comprar"),
        contrasena,
        campo("bdCampo29", "Carpeta Imagenes", R::CampoTexto, "Carpeta Imagenes:", 100),
        campo("bdCampo21", "Cliente Tickets", R::CampoLargo, "Cliente Tickets Efectivo:", 6),
        campo("bdCampo25", "Cliente Tarjeta", R::CampoLargo, "Cliente Tickets Tarjeta:", 6),
        campo("bdCampo22", "Caja Recibos", R::CampoLargo, "Caja Predet. Recibos:", 2),
        campo("bdCampo23", "Caja Pagos", R::CampoLargo, "Caja Predet. Pagos:", 2),
        lista(campo("comEstado", "Estado", R::Lista, "Predet. Rec. y Pagos:"),
              {QStringLiteral("Pagado"), QStringLiteral("Pendiente")}, "Pagado"),
        campo("bdCampo200", "Importe minimo Fac Simpl", R::CampoLargo,
              "Importe mínimo para facturas simplificadas con cliente:", 25),
        campo("bdCampo0", "Importe minimo Fac", R::CampoLargo, "Importe mínimo para facturas:", 25),
        interruptor("ChkLeyEsp", kOp, "ChkLeyEsp", R::Uno, "Desactivar Importe minimo "),
    };
    return p;
}

PaginaOpciones paginaSms()
{
    PaginaOpciones p{QStringLiteral("SMS"), {}, {}};
    // The password here is a setting under the Secreto rule. The company's password is a column
    // under the Contrasena rule with a companion control, so neither entry can serve as a pattern
    // for the other.
    p.claves = {
        texto("bdCampo4", kOp, "UsuarioSMS", R::TalCual, "", "Usuario:", 100),
        texto("bdCampo5", kOp, "ContraseñaSMS", R::Secreto, "", "Contraseña:", 100),
        texto("bdCampo6", kOp, "RemitenteSMS", R::TalCual, "", "Remitente:", 16),
        texto("bdCampo3", kOp, "DestinoSMS", R::TalCual, "", "Teléfono para Envio Cierre de Caja:", 9),
    };
    return p;
}

// Attaches the check for typed text. The limits are overwritten even when the caller gives none,
// so wrapping an entero without repeating its range would turn 1 to 99 into 0 to 0.
ClaveOpcion comprobada(ClaveOpcion c, ComprobacionOpcion comprobacion, int minimo = 0, int maximo = 0)
{
    c.comprobacion = comprobacion;
    c.minimo = minimo;
    c.maximo = maximo;
    return c;
}

// Accepts any range whose elements have a `nombre`, which lets the printer, drawer and display
// tables share it despite their different types. The order of the table is kept as the order of
// the list.
QStringList nombresModelos(const auto& modelos)
{
    QStringList nombres;
    for (const auto& m : modelos)
        nombres << m.nombre;
    return nombres;
}

// The connection of a device: its two option buttons and its printer list.
ClaveOpcion conexion(const char* lista, const char* clave, const char* alternativa, const char* windows,
                     const char* rotuloWindows, const char* directa, const char* rotuloDirecta)
{
    // One entry stands for three controls: the list is its `control`, the Windows button travels
    // as `companero` and the direct button as `opcionDirecta`. `alternativa` may be empty, as it
    // is for the cash drawer.
    ClaveOpcion c = interruptor(lista, kTpv, clave, R::Conexion, "Modelo:");
    c.claveAlternativa = QString::fromUtf8(alternativa);
    c.companero = QString::fromUtf8(windows);
    c.rotuloCompanero = QString::fromUtf8(rotuloWindows);
    c.opcionDirecta = QString::fromUtf8(directa);
    c.rotuloDirecta = QString::fromUtf8(rotuloDirecta);
    return c;
}

// The four fields of a serial line, from the first field's index: speed,
// stop bits, data bits and parity, each its default when left empty.
std::vector<ClaveOpcion> lineaSerie(int primerCampo, const char* prefijo)
{
    using C = ComprobacionOpcion;
    // Hides the free function of the same name: these are settings under "OpcionesTPV", not
    // columns. With first field 51 and prefix "Ticket", offset 2 gives bdCampo53 and
    // "TicketDatosPuerto"; the drawer passes an empty prefix and gets plain "DatosPuerto". The
    // temporary byte arrays last until the whole expression ends, by which time texto has copied
    // their characters.
    const auto campo = [&](int desplazamiento, const char* clave, const char* porDefecto, const char* rotulo,
                           int longitud, C comprobacion) {
        return comprobada(texto(QStringLiteral("bdCampo%1").arg(primerCampo + desplazamiento).toUtf8().constData(),
                                kTpv, (QByteArray(prefijo) + clave).constData(), R::Texto, porDefecto, rotulo,
                                longitud),
                          comprobacion);
    };
    return {campo(0, "VelocidadPuerto", "9600", "Velocidad:", 6, C::Velocidad),
            campo(1, "ParadaPuerto", "1", "Parada:", 4, C::BitsParada),
            campo(2, "DatosPuerto", "8", "Datos:", 4, C::BitsDatos),
            campo(3, "ParidadPuerto", "N", "Paridad:", 4, C::Paridad)};
}

// Control codes are kept as typed, with no default, and carry the Codigos check.
ClaveOpcion codigos(const char* control, const char* clave, const char* rotulo)
{
    return comprobada(texto(control, kTpv, clave, R::TalCual, "", rotulo, 40), ComprobacionOpcion::Codigos);
}

// Shared by the printer, the drawer and the display. The display drops the first two entries by
// position, so the LPT ports have to stay together at the front.
const QStringList& puertosImpresora()
{
    static const QStringList puertos = {QStringLiteral("LPT1"),  QStringLiteral("LPT2"),  QStringLiteral("COM 1"),
                                        QStringLiteral("COM 2"), QStringLiteral("COM 3"), QStringLiteral("COM 4"),
                                        QStringLiteral("COM 5"), QStringLiteral("COM 6"), QStringLiteral("COM 7"),
                                        QStringLiteral("COM 8"), QStringLiteral("COM 9")};
    return puertos;
}

PaginaOpciones paginaImpresoraTickets()
{
    PaginaOpciones p{QStringLiteral("Impresora Tickets 1"), {}, {}};
    const QStringList modelos = nombresModelos(PresetsImpresoraTicket());
    // Runs parallel to ClavesCodigosTicket and to the controls from bdCampo55 on: position 0 is
    // "Inicio de Datos:" in bdCampo55, position 8 is "Quita Subrayado:" in bdCampo63. Adding or
    // moving a label means doing the same in the key list and in the loop's count.
    const char* const rotulos[] = {"Inicio de Datos:",    "Fin de Datos:", "Corte de Papel:",
                                   "Activa Letra Grande:", "Quita Letra Grande:", "Activa Color:",
                                   "Quita Color:",        "Activa Subrayado:",   "Quita Subrayado:"};
    // The key "TicketModelo" is used twice: as the model list's own key and as the alternative key
    // of the connection. Renaming it in one entry alone would separate them.
    p.claves = {
        conexion("comTicket1Controlador", "ConexionTicket1", "TicketModelo", "optTicket1Windows",
                 "Impresión a través de controlador de Windows ", "optTicket1Directo", "Impresión directa en el puerto"),
        lista(interruptor("comTicketModelo", kTpv, "TicketModelo", R::Lista, "Modelo:"), modelos,
              "Epson TM-U200"),
        interruptor("chkCodigosControlTicket1", kTpv, "UsarCodigosControlTicket1", R::Si, "Usar Códigos de Control"),
        interruptor("chkImpre58", kTpv, "cierre58", R::Uno, "Impresora 58"),
        texto("bdCampo50", kTpv, "TicketNumeroColumnas", R::Texto, "40", "Num. Columnas:", 3),
        interruptor("chkImprimirAplazados", kTpv, "ImprimirAplazados", R::Si, "Imprimir Tickets Aplazados"),
        interruptor("chkTicketInmediato", kTpv, "TicketInmediato", R::Si, "Impresión Inmediata"),
        // The entries are the print formats of sales tickets, filled by the window.
        texto("comFormato1", kTpv, "FormatoImpresora1", R::TalCual, "", "Formato Impresión:", 0),
        lista(interruptor("comImprimirTickets", kTpv, "ImprimirTickets", R::Lista, "Imprimir al finalizar tickets:"),
              {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")}, "Si"),
        lista(interruptor("comTicketPuerto", kTpv, "TicketPuerto", R::Lista, "Puerto:"), puertosImpresora(), "LPT1"),
    };
    // Takes bdCampo51 to bdCampo54, directly before the control codes, which start at 55.
    for (ClaveOpcion& c : lineaSerie(51, "Ticket"))
        p.claves.push_back(c);
    // Pairs key, label and control by the same index, so ClavesCodigosTicket has to hold at least
    // nine keys in the order of the labels.
    for (int i = 0; i < 9; ++i)
        p.claves.push_back(codigos(QStringLiteral("bdCampo%1").arg(55 + i).toUtf8().constData(),
                                   ClavesCodigosTicket()[i].toUtf8().constData(), rotulos[i]));
    return p;
}

PaginaOpciones paginaCajon()
{
    PaginaOpciones p{QStringLiteral("Cajón Portamonedas"), {}, {}};
    p.claves = {
        conexion("comCajonControlador", "ConexionCajon", "", "optCajonWindows",
                 "Conexión a través de controlador de Windows ", "optCajonDirecto", "Conexión directa en el puerto"),
        lista(interruptor("comModelo", kTpv, "ModeloCajon", R::Lista, "Modelo:"), nombresModelos(ModelosCajon()),
              "Impresora Epson"),
        interruptor("chkCodigosControlCajon", kTpv, "UsarCodigosControlCajon", R::Si, "Usar Códigos de Control"),
        interruptor("chkAbrirTickets", kTpv, "AbrirTickets", R::Si, "Abrir el cajón al finalizar tickets."),
        codigos("bdCampo40", "Texto", "Apertura:"),
        // "Impresora", which the drawer reads as "LPT1", names no entry and shows "LPT1".
        lista(interruptor("comPuerto", kTpv, "PuertoCajon", R::Lista, "Puerto:"), puertosImpresora(), "LPT1"),
    };
    // Takes bdCampo41 to bdCampo44, next to the opening code in bdCampo40. The empty prefix leaves
    // the drawer's serial keys without a device name, unlike those of the printer and the display.
    for (ClaveOpcion& c : lineaSerie(41, ""))
        p.claves.push_back(c);
    return p;
}

PaginaOpciones paginaVisor()
{
    PaginaOpciones p{QStringLiteral("Visor"), {}, {}};
    // Skips LPT1 and LPT2, leaving "COM 1" to "COM 9" for the display.
    const QStringList puertos = puertosImpresora().mid(2);
    p.claves = {
        lista(interruptor("comVisorModelo", kTpv, "VisorModelo", R::Lista, "Modelo:"), nombresModelos(ModelosVisor()),
              "Visor BPM 2 líneas"),
        interruptor("chkVisor", kTpv, "ActivarVisor", R::Si, "Activar Visor"),
        lista(interruptor("comVisor", kTpv, "PuertoVisor", R::Lista, "Puerto:"), puertos, "COM 1"),
    };
    for (ClaveOpcion& c : lineaSerie(31, "Visor"))
        p.claves.push_back(c);
    // Lines and characters per line are plain text among the codes, so they bypass the Codigos
    // check. The loop takes each entry by value because the elements of a braced list are const.
    for (ClaveOpcion c : {codigos("bdCampo35", "VisorInicioDatos", "Inicio de Datos:"),
                          codigos("bdCampo36", "VisorFinDatos", "Fin de Datos:"),
                          codigos("bdCampo37", "VisorBorrado", "Borrado del Visor:"),
                          codigos("bdCampo71", "VisorJuegoCaracteres", "Juego Caracteres:"),
                          texto("bdCampo38", kTpv, "VisorNumLineas", R::TalCual, "", "Nº de líneas:", 40),
                          texto("bdCampo39", kTpv, "VisorCaracteresLinea", R::TalCual, "", "Caracteres por línea:", 40),
                          codigos("bdCampo72", "VisorPosicionar1", "Posicionar 1ª línea:"),
                          codigos("bdCampo73", "VisorPosicionar2", "Posicionar 2ª línea:")})
        p.claves.push_back(c);
    return p;
}

PaginaOpciones paginaAutoCobro()
{
    using C = ComprobacionOpcion;
    // The print delay is a number from 0 to 999 but is not built with entero, which would put it
    // under "Opciones" with the Entero rule; here it stays under "OpcionesTPV", stored as TalCual,
    // with its range given to comprobada.
    PaginaOpciones p{QStringLiteral("Cajón AutoCobro"), {}, {}};
    // CashLogy before CashGuard: with both stored as on, CashGuard's switch,
    // shown second, unticks CashLogy's.
    p.claves = {
        interruptor("chkActivarControlPuerto", kTpv, "ActivarControlPuerto", R::Si,
                    "Activar Control Puerto de Impresión"),
        comprobada(texto("bdCampo100", kTpv, "RetardoPuertoImpresion", R::TalCual, "100",
                         "Retardo Puerto de Impresión (milisegundos):", 3),
                   C::Entero, 0, 999),
        interruptor("chkActivarBusquedaRazonSocial", kTpv, "ActivarBusquedaRazonSocial", R::Si,
                    "Activar búsqueda por Razón Social en fichero de clientes"),
        interruptor("chkcashLogy", kOp, "ActivarCashLogy", R::Si, "Activar CashLogy"),
        comprobada(texto("bdCampo45", kOp, "IpcashLogy", R::Texto, "127.0.0.1", "Dirección:", 0), C::Equipo),
        comprobada(texto("bdCampo46", kOp, "PuertocashLogy", R::Texto, "8092", "Puerto:", 0), C::PuertoRed),
        interruptor("chkCashGuard", kOp, "ActivarCashGuard", R::Si, "Activar CashGuard"),
        texto("bdCampo2", kOp, "PuertoCashGuard", R::Texto, "COM3", "Puerto:", 0),
        texto("bdCampo12", kOp, "CRIdCashGuard", R::Texto, "12", "CR Id:", 0),
        texto("bdCampo13", kOp, "CashierIdCashGuard", R::Texto, "43", "Cashier Id:", 0),
    };
    return p;
}

// A page with neither entries nor a check still needs its place in the list, so that positions
// agree with PaginaConfiguracion.
PaginaOpciones paginaSinClaves(const char* categoria)
{
    return PaginaOpciones{QString::fromUtf8(categoria), {}, {}};
}

// Blank text, spaces included, gives the default; other text is left to LeerHoraRegional, and an
// empty result means it is no valid time. Callers have to test the result before reading it.
std::optional<QTime> horaAgenda(const QString& texto, const QTime& porDefecto)
{
    if (texto.trimmed().isEmpty())
        return porDefecto;
    return LeerHoraRegional(texto);
}

// A control missing from the values reads as an empty value, so callers treat it like an empty
// box. The result refers either into `valores` or to the static empty value, so it must not
// outlive `valores`. Names are decoded as Latin-1 here but as UTF-8 in the tables, so pass plain
// ASCII names.
const ValorOpcion& valorControl(const ValoresOpciones& valores, const char* control)
{
    static const ValorOpcion vacio;
    const auto i = valores.find(QString::fromLatin1(control));
    return i == valores.end() ? vacio : i->second;
}

// Holds the one registration for the whole program. Being a local static, it is built on first
// use, so registering works even while other units' globals are still being set up. Until
// something is registered both functions are empty, and callers have to test them before calling.
CambioHorasAgenda& cambioHorasAgenda()
{
    static CambioHorasAgenda cambio;
    return cambio;
}

// The interval as it is written: an empty box writes the default.
QString textoIntervaloAgenda(const ValoresOpciones& valores)
{
    const QString t = valorControl(valores, "txtIntervalo").texto;
    // Only blank text is replaced: "  " becomes "15", while " 20 " is passed on with its spaces.
    return t.trimmed().isEmpty() ? QStringLiteral("15") : t;
}

} // namespace

const std::vector<PaginaOpciones>& PaginasConfiguracion()
{
    // Built on the first call and kept until the program ends, so references to pages stay valid.
    // The order must match PaginaConfiguracion, since positions index straight into it. The first
    // call should not come from another unit's global initialiser, because the section names above
    // might not exist yet.
    static const std::vector<PaginaOpciones> paginas = {
        paginaGeneral(),
        paginaRegion(),
        paginaEmpresa(),
        paginaImpresoraTickets(),
        paginaCajon(),
        paginaVisor(),
        paginaAutoCobro(),
        paginaSms(),
        paginaSinClaves("Configuracion"),
    };
    return paginas;
}

// Checked access: a position past the end throws std::out_of_range, and so does the -1 of
// PosicionCategoria, which becomes a huge number when converted to size_t.
const PaginaOpciones& PaginaConfiguracionEn(int posicion) { return PaginasConfiguracion().at(size_t(posicion)); }

// Ignores case and surrounding spaces in the text given, so " sms " finds position 7. Accents do
// count: "Cajon AutoCobro" finds nothing. Blank text gives -1, as no page has an empty category.
int PosicionCategoria(const QString& categoria)
{
    const auto& paginas = PaginasConfiguracion();
    for (size_t i = 0; i < paginas.size(); ++i)
        if (paginas[i].categoria.compare(categoria.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Kept out of PaginasConfiguracion, so it has no position and PosicionCategoria does not find it.
// Its entries use the Lleno rule instead of the Si rule common on the other pages.
const PaginaOpciones& PaginaCabeceras()
{
    static const PaginaOpciones pagina{
        QStringLiteral("Datos de Cabecera de Listados"),
        {
            interruptor("chkCabecera0", kOp, "RazonSocialCabeceraEmpresa", R::Lleno, "Razón Social."),
            interruptor("chkCabecera1", kOp, "DomicilioCabeceraEmpresa", R::Lleno, "Domicilio."),
            interruptor("chkCabecera2", kOp, "PoblacionCabeceraEmpresa", R::Lleno, "Código Postal, Población y Provincia."),
            interruptor("chkCabecera3", kOp, "TelefonoCabeceraEmpresa", R::Lleno, "Teléfono y Fax."),
            interruptor("chkCabecera4", kOp, "NIFCabeceraEmpresa", R::Lleno, "NIF/CIF."),
        },
        {}};
    return pagina;
}

QString ComprobarHorasAgenda(const ValoresOpciones& valores)
{
    const QString textoInicio = valorControl(valores, "TxtHi0").texto;
    const QString textoFin = valorControl(valores, "TxtHi1").texto;
    // An empty box takes 08:00 for the comparison, but the text itself stays empty, and it is that
    // text the agenda receives below.
    const std::optional<QTime> inicio = horaAgenda(textoInicio, QTime(8, 0));
    if (!inicio)
        return QStringLiteral("La hora de inicio de la agenda «%1» no es una hora válida (por ejemplo 08:00).")
            .arg(textoInicio);
    const std::optional<QTime> fin = horaAgenda(textoFin, QTime(22, 0));
    if (!fin)
        return QStringLiteral("La hora de fin de la agenda «%1» no es una hora válida (por ejemplo 22:00).").arg(textoFin);
    // Midnight as the end is exempt because it would compare as the earliest time of the day:
    // 09:00 to 00:00 passes, while 09:00 to 09:00 is refused. An empty end counts as 22:00, so a
    // start of 23:00 with no end is refused too. The message shows the times as read, since either
    // box may have been empty.
    if (*fin != QTime(0, 0) && *inicio >= *fin)
        return QStringLiteral("La hora de inicio de la agenda (%1) debe ser anterior a la de fin (%2).")
            .arg(inicio->toString(QStringLiteral("HH:mm")), fin->toString(QStringLiteral("HH:mm")));
    // Asked last, so the agenda gets only hours that can be read and are in order. Hours go as
    // typed, possibly empty, whereas an empty interval has already become "15".
    if (cambioHorasAgenda().comprobar)
        return cambioHorasAgenda().comprobar(textoInicio, textoFin, textoIntervaloAgenda(valores));
    return QString();
}

// Replaces the earlier registration as a whole: passing a structure with an empty function
// switches that half off, and does not keep the previous one.
void RegistrarCambioHorasAgenda(CambioHorasAgenda cambio) { cambioHorasAgenda() = std::move(cambio); }

// Does not check the hours itself, so run ComprobarHorasAgenda first when they come from the
// window. Exceptions from either path reach the caller unchanged.
void GuardarHorasAgenda(const QString& inicio, const QString& fin, const QString& intervalo,
                        const std::function<void()>& guardar)
{
    // Tests `cambiar` alone, independently of `comprobar`. Once it is registered, `guardar` is
    // handed over and not called here, since running it here as well would write the settings
    // twice and outside the agenda's transaction.
    if (!cambioHorasAgenda().cambiar) {
        guardar();
        return;
    }
    cambioHorasAgenda().cambiar(inicio, fin, intervalo, guardar);
}

void GuardarPaginaHorasAgenda(const ValoresOpciones& valores, const std::function<void()>& guardar)
{
    // Passes the same texts ComprobarHorasAgenda gave the agenda, including the "15" for an empty
    // interval, so what was checked is what gets applied.
    GuardarHorasAgenda(valorControl(valores, "TxtHi0").texto, valorControl(valores, "TxtHi1").texto,
                       textoIntervaloAgenda(valores), guardar);
}

} // namespace brv
