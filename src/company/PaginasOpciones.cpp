#include "company/PaginasOpciones.h"

#include "core/modFormatos.h"

#include <QTime>

namespace brv {
namespace {

using R = ReglaOpcion;

const QString kOp = QStringLiteral("Opciones");
const QString kTpv = QStringLiteral("OpcionesTPV");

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

ClaveOpcion texto(const char* control, const QString& seccion, const char* clave, R regla, const char* porDefecto,
                  const char* rotulo, int longitud)
{
    ClaveOpcion c = interruptor(control, seccion, clave, regla, rotulo);
    c.porDefecto = QString::fromUtf8(porDefecto);
    c.longitud = longitud;
    return c;
}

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
    ClaveOpcion c = interruptor(control, QString(), columna, regla, rotulo);
    c.longitud = longitud;
    return c;
}

ClaveOpcion lista(ClaveOpcion c, const QStringList& opciones, const char* porDefecto)
{
    c.opciones = opciones;
    c.porDefecto = QString::fromUtf8(porDefecto);
    return c;
}

ClaveOpcion sinMarca(ClaveOpcion c)
{
    c.marcaCambio = false;
    return c;
}

PaginaOpciones paginaGeneral()
{
    PaginaOpciones p{QStringLiteral("General"), {}, {}};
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
    PaginaOpciones p{QStringLiteral("Región / País"), {}, ComprobarHorasAgenda};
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
    ClaveOpcion contrasena = campo("chkContraseña", "Contraseña", R::Contrasena, "Contraseña:", 25);
    contrasena.companero = QStringLiteral("bdCampo26");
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
    p.claves = {
        texto("bdCampo4", kOp, "UsuarioSMS", R::TalCual, "", "Usuario:", 100),
        texto("bdCampo5", kOp, "ContraseñaSMS", R::Secreto, "", "Contraseña:", 100),
        texto("bdCampo6", kOp, "RemitenteSMS", R::TalCual, "", "Remitente:", 16),
        texto("bdCampo3", kOp, "DestinoSMS", R::TalCual, "", "Teléfono para Envio Cierre de Caja:", 9),
    };
    return p;
}

PaginaOpciones paginaSinClaves(const char* categoria)
{
    return PaginaOpciones{QString::fromUtf8(categoria), {}, {}};
}

std::optional<QTime> horaAgenda(const QString& texto, const QTime& porDefecto)
{
    if (texto.trimmed().isEmpty())
        return porDefecto;
    return LeerHoraRegional(texto);
}

const ValorOpcion& valorControl(const ValoresOpciones& valores, const char* control)
{
    static const ValorOpcion vacio;
    const auto i = valores.find(QString::fromLatin1(control));
    return i == valores.end() ? vacio : i->second;
}

} // namespace

const std::vector<PaginaOpciones>& PaginasConfiguracion()
{
    static const std::vector<PaginaOpciones> paginas = {
        paginaGeneral(),
        paginaRegion(),
        paginaEmpresa(),
        paginaSinClaves("Impresora Tickets 1"),
        paginaSinClaves("Cajón Portamonedas"),
        paginaSinClaves("Visor"),
        paginaSinClaves("Cajón AutoCobro"),
        paginaSms(),
        paginaSinClaves("Configuracion"),
    };
    return paginas;
}

const PaginaOpciones& PaginaConfiguracionEn(int posicion) { return PaginasConfiguracion().at(size_t(posicion)); }

int PosicionCategoria(const QString& categoria)
{
    const auto& paginas = PaginasConfiguracion();
    for (size_t i = 0; i < paginas.size(); ++i)
        if (paginas[i].categoria.compare(categoria.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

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
    const std::optional<QTime> inicio = horaAgenda(textoInicio, QTime(8, 0));
    if (!inicio)
        return QStringLiteral("La hora de inicio de la agenda «%1» no es una hora válida (por ejemplo 08:00).")
            .arg(textoInicio);
    const std::optional<QTime> fin = horaAgenda(textoFin, QTime(22, 0));
    if (!fin)
        return QStringLiteral("La hora de fin de la agenda «%1» no es una hora válida (por ejemplo 22:00).").arg(textoFin);
    if (*fin != QTime(0, 0) && *inicio >= *fin)
        return QStringLiteral("La hora de inicio de la agenda (%1) debe ser anterior a la de fin (%2).")
            .arg(inicio->toString(QStringLiteral("HH:mm")), fin->toString(QStringLiteral("HH:mm")));
    return QString();
}

} // namespace brv
