# The storage host: loads libvyrstorageservice and serves "VyrStorageService".
# USB disks (sd*) the kernel reports are mounted under the run root's mount root.
start_service storagehost "$BIN/vyrstoragehost"
say "storage service:  VyrStorageService (android.IStorageService), clients link libvyrstorageclient"
say "storage mounts:   $VYR_ROOT/mnt/pvr/shared/<disk> (events of class 0x170000 through the event manager)"
