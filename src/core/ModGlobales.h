#pragma once
// The program's shared state: which company is open and its connection, the
// current user, and the cache of the open company's settings. Every window
// and routine reads these; the company opening and a few windows write them.

#include "core/AjustesFormato.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <array>

namespace brv {

class MenusPrincipales;

// Files, connection and user.
inline QString FicheroEmpresa;               // file of the open company; empty: none open
inline QString CodigoEmpresa;                // its code, as read from the file
inline dao::Database BaseDatosEmpresaAbierta; // the shared connection of every query on company data
inline QString UsuarioActual;                // the logged-in user
inline QString ClaveBaseUsuarios;            // password of the users database (an installation setting)
inline QString RutaAplicacion;               // the program folder (the data folder)
inline MenusPrincipales* MenusVentanaPrincipal = nullptr; // caption and menus of the main window, when there is one
inline QString CarpetaCopias;                // folder of the backups
inline QString DescripcionVersion;           // edition title of the start window
inline QStringList ListaFuentes;             // installed screen fonts

// Flags and hand-over values.
inline bool PedirEmpresaAlIniciar = true;
inline bool PantallaTicketsAbierta = false;
inline bool ModoBActivo = false;
inline bool IgnorarErrores = false;           // Opciones\OERN is "1": start-up errors are passed over
inline qint32 ResultadoSeleccion = -1;
inline QString CorreoAdjunto;                 // the e-mail window's attachments (";" between paths), set by its caller
inline QString CorreoDestinatario;            // the e-mail window's receiver, set by its caller

// Currencies and decimals: the formatter's settings, under the names the
// rest of the program reads them by.
inline bool MonedaDual = true;
inline int& MonedaPrincipal = AjustesFormato().MonedaPrincipal;
inline double& CambioMonedaSecundaria = AjustesFormato().CambioMonedaSecundaria;
inline int& NumDecimalesPesetas = AjustesFormato().NumDecimalesPesetas;
inline int& NumDecimalesEuros = AjustesFormato().NumDecimalesEuros;
inline int& NumDecimalesCantidades = AjustesFormato().NumDecimalesCantidades;
inline int& NumDecimalesDescuento = AjustesFormato().NumDecimalesDescuento;
inline int& NumDecimalesTotalDocumento = AjustesFormato().NumDecimalesTotalDocumento;
inline int& NumDecimalesCantidadTicket = AjustesFormato().NumDecimalesCantidadTicket;
// The backup archives kept per database (Opciones\num_copias_automaticas):
// the default until a company is loaded, never below 1.
inline constexpr qint16 kCopiasAConservarPorDefecto = 5;
inline qint16 CopiasAConservar = kCopiasAConservarPorDefecto;

// Company options.
inline bool AvisarRiesgo = false;
inline bool ActualizarPreciosVenta = false;
inline qint32 CodigoClienteTickets = 0;
inline qint32 CodigoClienteTarjeta = 0;
inline qint32 CodigoCajaRecibos = 0;
inline qint32 CodigoCajaPagos = 0;
inline QString EstadoInicialRecibos;
inline QString CarpetaImagenes;
inline qint32 ImporteMinimoFacturaSimplificada = 0;
inline qint32 ImporteMinimoFactura = 0;

// Company identity.
inline QString EmpresaNombre;
inline QString EmpresaRazonSocial;
inline QString EmpresaDomicilio;
inline QString EmpresaProvincia;
inline QString EmpresaTelefono1;
inline QString EmpresaNIF;
inline QString EmpresaEmail;
inline QString EmpresaRegistroMercantil;

// VAT and equivalence-surcharge rates by tax slot 0 to 4 (slot 0 is always 0).
inline std::array<double, 5> TiposIVA{};
inline std::array<double, 5> TiposRecargo{};

// Company files found in the data folder (positions 1 to 100; 0 unused) and
// the position last handed out (0: fill the list again).
inline std::array<QString, 101> ListaBasesEmpresa{};
inline qint16 IndiceBasesEmpresa = 0;

} // namespace brv
