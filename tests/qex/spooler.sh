#!/bin/sh
# A private print spooler for the tests: cupsd with its own folders, listening on a socket in
# DIR/spool-test, with two queues whose backend writes each job to a file there: the raw
# default queue "qextest" (job.prn) and "qexpdf", a printer that takes PDF as it comes, on US
# Letter paper (job.pdf).
#   spooler.sh start DIR   (exit 0 when the queue is ready)
#   spooler.sh stop DIR
set -u
dir=$1/spool-test
case "${2:-start}" in
stop)
  [ -f "$dir/pid" ] || exit 0
  pid=$(cat "$dir/pid")
  kill "$pid" 2>/dev/null
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.05; done
  exit 0 ;;
esac
[ "$(id -u)" = 0 ] || exit 2
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$cupsd" ] && command -v lpadmin >/dev/null || [ -x /usr/sbin/lpadmin ] || exit 2
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
mkdir -p "$dir/root" "$dir/spool" "$dir/tmp" "$dir/state" "$dir/cache" "$dir/bin/backend"
for sub in filter daemon notifier; do ln -sf "/usr/lib/cups/$sub" "$dir/bin/$sub"; done
cat > "$dir/bin/backend/capture" <<'END'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "test capture"'; exit 0; }
out="${DEVICE_URI#capture:}"
if [ -n "${6:-}" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
END
chmod 700 "$dir/bin/backend/capture"
cat > "$dir/cupsd.conf" <<END
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
END
cat > "$dir/cups-files.conf" <<END
ServerRoot $dir/root
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/tmp
StateDir $dir/state
CacheDir $dir/cache
ErrorLog $dir/error_log
AccessLog $dir/access_log
PageLog $dir/page_log
Printcap $dir/printcap
Sandboxing Relaxed
END
timeout 120 "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >/dev/null 2>&1 &
echo $! > "$dir/pid"
i=0
while [ ! -S "$dir/cups.sock" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && exit 3
  sleep 0.1
done
export CUPS_SERVER="$dir/cups.sock"
"$lpadmin" -p qextest -E -v "capture:$dir/job.prn" -m raw >/dev/null 2>&1 || exit 4
"$lpadmin" -d qextest >/dev/null 2>&1 || exit 4
cat > "$dir/qexpdf.ppd" <<'END'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QEXPDF.PPD"
*Manufacturer: "Test"
*Product: "(PDF capture)"
*ModelName: "PDF capture"
*ShortNickName: "PDF capture"
*NickName: "PDF capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
END
"$lpadmin" -p qexpdf -E -v "capture:$dir/job.pdf" -P "$dir/qexpdf.ppd" >/dev/null 2>&1 || exit 4
exit 0
