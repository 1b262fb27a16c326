# The storage host: loads libvyrstorageservice and serves "VyrStorageService".
# A development host's own disks are often sd* too, so here the service handles
# only the disks named by VYR_STORAGE_DEVICE_PATTERN and VYR_STORAGE_DISK_PATTERN
# (extended regexes of kernel names, e.g. '^sdc[0-9]*$' and '^sdc$'); none unless set.
export VYR_STORAGE_DEVICE_PATTERN="${VYR_STORAGE_DEVICE_PATTERN:-^$}"
export VYR_STORAGE_DISK_PATTERN="${VYR_STORAGE_DISK_PATTERN:-^$}"
# Client paths must lie under these folders: the mount root and the folder of
# storagedemo's test files.
export VYR_STORAGE_ALLOWED_ROOTS="${VYR_STORAGE_ALLOWED_ROOTS:-$VYR_ROOT/mnt/pvr/shared:$VYR_ROOT/tmp}"
mkdir -p "$VYR_ROOT/mnt/pvr/shared" "$VYR_ROOT/tmp"
start_service storagehost "$BIN/vyrstoragehost"
answers_binder storagehost VyrStorageService
if await storagehost; then
  say "storage service:  VyrStorageService (binder, android.IStorageService), clients link libvyrstorageclient"
  say "storage disks:    '$VYR_STORAGE_DEVICE_PATTERN' (set VYR_STORAGE_DEVICE_PATTERN and VYR_STORAGE_DISK_PATTERN to hand disks to it)"
  say "storage demo:     storagedemo (commands on stdin, '?' for the list)"
  say "storage mounts:   $VYR_ROOT/mnt/pvr/shared/<disk> (events of class 0x170000 through the event manager)"
fi
